#pragma once
// The commands of the order entry screen: menu, caption, shortcut and when
// each is enabled. The screen builds its menus from this one table, so every
// key is bound in one place; a command whose key a desktop may grab is still
// reachable through its menu.

#include <span>
#include <string_view>

namespace orders {

enum class Enabled {
    Always,
    OpenOrder,         // only while an order is on the screen
    OpenOrderWithRef,  // ... and invoice references are in use (ref.inf)
    ItemBoxFocus,      // only while the item box has the focus
};

struct OrderCommand {
    const char* name;     // the menu item's given name
    const char* menu;     // caption of the menu it stands in
    const char* caption;
    const char* shortcut; // portable key text ("F2", "Ctrl+D", "Shift+F11"); empty for none
    Enabled enabled;
    bool separatorBefore = false;
    bool checkable = false;
    // The screen a command opens whose work is done elsewhere, through the
    // screen registry; empty when the order entry screen has a handler of
    // its own for it (frmOrderEntry::onCommand).
    const char* opens = "";
};

std::span<const OrderCommand> orderCommands();
const OrderCommand* findOrderCommand(std::string_view name);

struct CommandContext {
    bool orderOpen = false;
    bool refFlag = false;
    bool itemBoxFocused = false;
};

bool isEnabled(Enabled rule, const CommandContext& c);

}  // namespace orders
