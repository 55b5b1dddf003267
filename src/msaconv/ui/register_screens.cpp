/*
 * Puts the item movement reports into the report catalogue and registers two screens by name. Each
 * screen runs modally inside its opener lambda and reports opened = true, even when nothing was
 * shown.
 */
#include "msaconv/ui/register_screens.h"

#include "msaconv/movement_reports.h"
#include "msaconv/ui/item_tracking.h"
#include "msaconv/ui/msa_multicat_conversion.h"
#include "platform/report.h"
#include "shell/ui/screen_registry.h"

#include <QComboBox>

namespace msaconv::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registerMovementReports(platform::ReportCatalogue::instance());
    registry.add("ItemTracking", [](const shell::ui::ScreenRequest& request, QWidget* parent) {
        shell::ui::ScreenResult result;
        result.opened = true;
        ItemTracking screen(parent);
        const platform::Value& version = request.preset("cboReport");
        // An empty preset leaves the list at its default index; a preset of 2, for example,
        // selects index 2 before the dialog is shown.
        if (!version.isEmpty())
            screen.cboReport->setCurrentIndex(static_cast<int>(version.toInt64()));
        // exec blocks until the screen closes, and the result is returned only after that.
        screen.exec();
        return result;
    });
    registry.add("MSA_MULTICAT_Conversion", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        shell::ui::ScreenResult result;
        result.opened = true;
        // A screen that could not list its folder has said so and closes.
        MSA_MULTICAT_Conversion screen(parent);
        if (!screen.failedToOpen)
            screen.exec();
        return result;
    });
}

}  // namespace msaconv::ui
