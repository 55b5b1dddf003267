/*
 * Registers the staged import's reports and the import screens with the shell's screen registry,
 * each under its class name.
 */
#include "import/fullupdate/ui/register_screens.h"

#include "import/fullupdate/edit_lists.h"
#include "import/fullupdate/ui/import_olvane.h"
#include "import/fullupdate/ui/import_tamrock.h"
#include "import/fullupdate/ui/import_warnings.h"
#include "import/fullupdate/ui/no_warnings.h"
#include "shell/ui/screen_registry.h"

namespace fullupdate::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    // The reports go into the catalogue singleton before any screen is added.
    registerStagedReports(platform::ReportCatalogue::instance());
    shell::ui::addPlain<ImportOlvane>(registry, "ImportOlvane");
    shell::ui::addPlain<ImportTamrock>(registry, "ImportTamrock");
    shell::ui::addPlain<noWarnings>(registry, "noWarnings");
    // Hands back "enablePost": CONTINUE under Data Import Type 18.
    registry.add("importWarnings", [](const shell::ui::ScreenRequest& request, QWidget* parent) {
        // The first lambda leaves the dialog as built; the second copies enablePost into the
        // screen result as a boolean value.
        return shell::ui::runModal<importWarnings>(
            parent, request, [](importWarnings&, const shell::ui::ScreenRequest&) {},
            [](importWarnings& w, shell::ui::ScreenResult& r) {
                r.values["enablePost"] = platform::Value::boolean(w.enablePost);
            });
    });
}

}  // namespace fullupdate::ui
