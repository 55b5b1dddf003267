#pragma once
// The order entry screens, registered once at program start.

namespace shell::ui {
class ScreenRegistry;
}

namespace orders::ui {

// Adds to the registry:
//   frmOrderEntry   nothing preset, nothing handed back (the order is stored
//                   as it is keyed)
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace orders::ui
