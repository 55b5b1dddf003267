#pragma once
// The customer and vendor screens and reports, registered once at program
// start.

namespace shell::ui {
class ScreenRegistry;
}

namespace parties::ui {

// Adds to the registry:
//   CustMain, VendMain   nothing preset, nothing handed back
//   V_Lookup             preset whereFrom (99 from the item master); result
//                        vendnum, the vendor picked (0 when cancelled)
// and the customer listing "c_list.rpt" to the report catalogue.
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace parties::ui
