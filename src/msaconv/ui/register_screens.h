#pragma once
// The screens of the MULTICAT read-back ("MSA_MULTICAT_Conversion") and the
// item movement report ("ItemTracking", with its pickers); and the
// item movement reports' definitions.

namespace shell::ui {
class ScreenRegistry;
}

namespace msaconv::ui {

void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace msaconv::ui
