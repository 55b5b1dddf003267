#pragma once
// The client import screens in the screen registry.

namespace shell::ui {
class ScreenRegistry;
}

namespace importclients::ui {

void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace importclients::ui
