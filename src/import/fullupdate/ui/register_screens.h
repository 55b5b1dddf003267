#pragma once
// The full-update and staged import screens, their review and the
// do-not-warn list, with the staged import's reports.

namespace shell::ui {
class ScreenRegistry;
}

namespace fullupdate::ui {

void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace fullupdate::ui
