#pragma once
// The item editors that no menu or control opens, registered by their form
// names so that an entry point added later (and the program's smoke test)
// reaches them: InvPromo, InvQtyDisc, ItemMesg and CigInfo take the item of
// the item master (presets txtItem, txtDesc); CigTotals takes nothing. The
// selection screen InvSelect hands back its eight boxes (results by box
// name); the stock menu InvMain hands back nothing.

namespace shell::ui {
class ScreenRegistry;
}

namespace items::ui {

void registerDormantEditors(shell::ui::ScreenRegistry& registry);

}  // namespace items::ui
