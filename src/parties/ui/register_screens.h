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
//   VendXref             presets txtItem and txtDesc: the item master's item
//                        number and description
//   SalesmanForm, InvTerms, TaxCodes, Labels
//                        nothing preset, nothing handed back; no menu entry
//                        opens them (the main menu's routines open InvTerms
//                        and TaxCodes)
// and the customer listing "c_list.rpt" and the customer labels
// "c_label.rpt" to the report catalogue.
void registerScreens(shell::ui::ScreenRegistry& registry);

}  // namespace parties::ui
