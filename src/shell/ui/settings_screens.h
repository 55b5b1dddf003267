#pragma once
// The settings screens (frmOptions, Distrib, workstation, VendorPrograms,
// About) and the shared dialogs (MyInputBox, myMsgBox, startNum,
// frmFieldSet, frmSubclass), registered under their form names. The
// dialogs' presets and results are listed in their headers.

namespace shell::ui {

class ScreenRegistry;

void registerSettingsScreens(ScreenRegistry& registry);

}  // namespace shell::ui
