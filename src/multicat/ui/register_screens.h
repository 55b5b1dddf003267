#pragma once

namespace shell::ui {
class ScreenRegistry;
}

namespace multicat::ui {

// Registers "Tracking_Multicat" with the main menu's presets "Combo1" (the
// programme text), "COMBINED_FILE" (yes/no) and "captionSuffix" (text added
// to the caption).
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace multicat::ui
