/*
 * Maps three screen names to factories in the shell's registry. Each factory builds the dialog for
 * a request and returns what the shell's runner gives back. ImportUST and viewWarnings run modally
 * through runModal with empty result hooks. importDbf ignores the request and opens through
 * openShowingErrors.
 */
#include "import/engine/ui/register_screens.h"

#include "import/engine/ui/import_dbf.h"
#include "import/engine/ui/import_ust.h"
#include "import/engine/ui/view_warnings.h"
#include "shell/ui/screen_registry.h"

namespace importengine::ui {

using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("ImportUST", [](const ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<ImportUST>(
            parent, request, [](ImportUST&, const ScreenRequest&) {}, [](ImportUST&, ScreenResult&) {});
    });
    registry.add("importDbf", [](const ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<importDbf>(parent);
    });
    // Preset "Text1": the warnings text to show.
    registry.add("viewWarnings", [](const ScreenRequest& request, QWidget* parent) {
        return shell::ui::runModal<viewWarnings>(
            parent, request,
            [](viewWarnings& v, const ScreenRequest& r) {
                // Without a Text1 preset, the viewer opens empty.
                if (r.presets.count("Text1"))
                    v.appendLines({r.preset("Text1").textOr("")});
            },
            [](viewWarnings&, ScreenResult&) {});
    });
}

}  // namespace importengine::ui
