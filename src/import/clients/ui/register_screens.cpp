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
    registry.add("ImportMorvath", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<ImportMorvath>(parent);
    });
    registry.add("ImportDrumlee", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<ImportDrumlee>(parent);
    });
    registry.add("ImportPalvero", [](const shell::ui::ScreenRequest&, QWidget* parent) {
        return shell::ui::openShowingErrors<ImportPalvero>(parent);
    });
}

}  // namespace importclients::ui
