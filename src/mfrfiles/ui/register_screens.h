#pragma once

namespace shell::ui {
class ScreenRegistry;
}

namespace mfrfiles::ui {

// Registers the screens of the manufacturer files: "Tracking" (preset
// "Combo1": the programme description) and "qvLast" (presets "Label3",
// "Label2_0" .. "Label2_5", "Label2_4_Visible" (and so on), "multicat",
// "multicat_TOB", "strShortFileName", "strFileName", "strFileName2",
// "strProgram").
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace mfrfiles::ui
