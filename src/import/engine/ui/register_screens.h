#pragma once

namespace shell::ui {
class ScreenRegistry;
}

namespace importengine::ui {

// Registers the import engine's screens: "ImportUST" (the main menu's
// "Import &Data From ASCII Text File") and "viewWarnings".
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace importengine::ui
