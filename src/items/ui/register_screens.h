#pragma once
// The item catalogue's screens and reports, registered once at program start.

namespace shell::ui {
class ScreenRegistry;
}

namespace items::ui {

// Adds InvMaint to the registry and the item reports ("pricupci.rpt") to
// the report catalogue.
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace items::ui
