/*
 * Registers three screen names, each with a factory that opens its screen class through
 * openShowingErrors under the given parent; the ScreenRequest is not used.
 */
#include "import/clients/ui/register_screens.h"

#include "import/clients/ui/import_client.h"
#include "shell/ui/screen_registry.h"

namespace importclients::ui {

void registerScreens(shell::ui::ScreenRegistry& registry)
{
    registry.add("ImportCSV", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<ImportCSV>(parent);
    });
    registry.add("ImportQuessel", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<ImportQuessel>(parent);
    });
    registry.add("ImportCSVZendry", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<ImportCSVZendry>(parent);
    });
}

}  // namespace importclients::ui
