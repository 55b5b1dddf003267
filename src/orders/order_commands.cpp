/*
 * Holds the one constant table of order entry commands and answers lookups against it:
 * orderCommands exposes the whole table in the order written, findOrderCommand finds a row by
 * name, and isEnabled checks a row's enabling rule against a CommandContext. The trailing fields
 * default to no separator, not checkable and opening nothing, so most rows spell out only the
 * first five.
 */
#include "orders/order_commands.h"

#include <array>

namespace orders {

namespace {

using E = Enabled;

// "Input Screen 08 " ends in a blank, and Shift+F10 opens nothing: screen 10
// is on Shift+F11.
constexpr std::array kCommands{
    OrderCommand{"mnuFileExit", "&File", "&Main Menu", "", E::Always},
    OrderCommand{"mnuNew", "&Edit", "&New Order", "F2", E::Always},
    OrderCommand{"mnuRecall", "&Edit", "&Recall an Order", "F4", E::Always},
    OrderCommand{"mnuPick", "&Edit", "Release Order/Clear &Screen", "F5", E::OpenOrder},
    OrderCommand{"mnuDelete", "&Edit", "&Delete This Order", "", E::OpenOrder},
    OrderCommand{"mnuChangeLine", "&Edit", "&Change Line", "F3", E::OpenOrder, true},
    OrderCommand{"mnuDeleteLine", "&Edit", "Delete &Line", "F6", E::OpenOrder},
    OrderCommand{"mnuOutstanding", "&Reports", "&Outstanding Orders", "", E::Always, false, false, "ord_pend.rpt"},
    OrderCommand{"mnuOrdDetail", "&Reports", "Order &Detail Listing", "", E::Always, false, false, "ord_detl.rpt"},
    OrderCommand{"mnuChangeDate", "&Options", "Change Invoice &Date", "Ctrl+D", E::Always},
    OrderCommand{"mnuIRef", "&Options", "Invoice &Reference Number", "Ctrl+N", E::OpenOrderWithRef},
    OrderCommand{"mnuShowPromo", "&Options", "Show Promotions in Item Lookup", "", E::Always, false, true},
    OrderCommand{"mnu01", "&Tools", "Input Screen 01", "Shift+F1", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu02", "&Tools", "Input Screen 02", "Shift+F2", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu03", "&Tools", "Input Screen 03", "Shift+F3", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu04", "&Tools", "Input Screen 04", "Shift+F4", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu05", "&Tools", "Input Screen 05", "Shift+F5", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu06", "&Tools", "Input Screen 06", "Shift+F6", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu07", "&Tools", "Input Screen 07", "Shift+F7", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu08", "&Tools", "Input Screen 08 ", "Shift+F8", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu09", "&Tools", "Input Screen 09", "Shift+F9", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnu10", "&Tools", "Input Screen 10", "Shift+F11", E::OpenOrder, false, false, "InputScreen"},
    OrderCommand{"mnuPromo", "&Tools", "Promotional Items Lookup", "Ctrl+P", E::ItemBoxFocus},
    OrderCommand{"mnuQuick", "&Tools", "Quick Item Entry", "Ctrl+Q", E::OpenOrder},
    OrderCommand{"mnuFkey", "&Tools", "F-Key Item Lookup", "F12", E::OpenOrder},
    OrderCommand{"mnuToolInput", "&Tools", "Create/&Modify Input Screens", "", E::Always, true, false,
                 "InputScreenEdit"},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program run.
std::span<const OrderCommand> orderCommands() { return kCommands; }

const OrderCommand* findOrderCommand(std::string_view name)
{
    // This is a linear scan. Names compare as exact, case-sensitive strings, and the first row
    // with the name wins.
    for (const OrderCommand& c : kCommands)
        if (name == c.name)
            return &c;
    // An unknown name gives null, so callers must check the result before using it.
    return nullptr;
}

bool isEnabled(Enabled rule, const CommandContext& c)
{
    // Each rule reads only the context fields it needs. OpenOrderWithRef needs both an open order
    // and refFlag, so with refFlag false the reference command stays off even while an order is
    // open.
    switch (rule) {
    case Enabled::Always:
        return true;
    case Enabled::OpenOrder:
        return c.orderOpen;
    case Enabled::OpenOrderWithRef:
        return c.orderOpen && c.refFlag;
    case Enabled::ItemBoxFocus:
        return c.itemBoxFocused;
    }
    // This is reached only for a value outside the listed enumerators, which is then treated as
    // disabled.
    return false;
}

}  // namespace orders
