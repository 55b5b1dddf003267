#include "items/ui/register_screens.h"

#include "items/item_master.h"
#include "items/ui/inv_maint.h"
#include "platform/error_message.h"
#include "shell/ui/screen_registry.h"

namespace items::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    items::registerItemReports(platform::ReportCatalogue::instance());
    registry.add("InvMaint", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        shell::ui::ScreenResult result;
        try {
            InvMaint screen(parent);
            screen.exec();
            result.opened = true;
        } catch (const platform::Error& e) {
            // The main database could not be opened or read.
            platform::showErrorMessage(e);
        }
        return result;
    });
}

}  // namespace items::ui
