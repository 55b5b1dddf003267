#pragma once

namespace shell::ui {
class ScreenRegistry;
}

namespace app {

// Registers the screens of every subsystem with the main menu's registry.
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace app
