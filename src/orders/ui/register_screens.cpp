#include "orders/ui/register_screens.h"

#include "orders/ui/frm_order_entry.h"
#include "platform/error_message.h"
#include "shell/ui/screen_registry.h"

namespace orders::ui {

namespace {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

// The screen opens the main database itself; when it cannot, the error is
// shown and nothing opens.
ScreenResult openOrderEntry(const ScreenRequest&, QWidget* parent)
{
    ScreenResult result;
    try {
        frmOrderEntry screen(parent);
        screen.exec();
        result.opened = true;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

}  // namespace

void registerScreens(shell::ui::ScreenRegistry& registry) { registry.add("frmOrderEntry", openOrderEntry); }

}  // namespace orders::ui
