#include "items/ui/register_screens.h"

#include "items/item_master.h"
#include "items/ui/inv_maint.h"
#include "items/ui/register_dormant.h"
#include "shell/ui/screen_registry.h"

namespace items::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    items::registerItemReports(platform::ReportCatalogue::instance());
    registry.add("InvMaint", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<InvMaint>(parent);
    });
    registerDormantEditors(registry);
}

}  // namespace items::ui
