#include "orders/ui/register_screens.h"

#include "orders/ui/frm_order_entry.h"
#include "shell/ui/screen_registry.h"

namespace orders::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("frmOrderEntry", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<frmOrderEntry>(parent);
    });
}

}  // namespace orders::ui
