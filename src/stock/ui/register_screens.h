#pragma once

namespace shell::ui {
class ScreenRegistry;
}

namespace stock::ui {

// Registers the screens of the stock and period updates: "Clear" (the
// update programs), "qtclear", "dbPurge", "frmReseq", "frmResort",
// "wkclear", "moclear" and "yrclear". None takes presets or hands values back.
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace stock::ui
