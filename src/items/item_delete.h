#pragma once
// The one item delete of the system. The item master deletes its current
// item with it, the quick item grid and the price maintenance the items
// selected in their grids. An item is refused while an open order line
// holds it or while another item lists it as a component; the user is asked
// again when it has sales this year or a current special. The item and
// every row that names it go in one transaction: all of them or none.

#include "platform/messages.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Database;
}

namespace items {

// What differs between the callers of the delete.
struct ItemDeleteOptions {
    // The grids name the item in their messages ("Item #12 has YTD sales
    // activity."); the item master speaks of "this item".
    bool nameItemNumber = false;
    // The item master asks "Are you sure ...?" for its item; the grids have
    // asked once for the whole selection before.
    bool askFinalQuestion = true;
    // The item's sales lines in Item_Tracking go with it, so that later
    // manufacturer files no longer report them; the price maintenance
    // leaves them in place.
    bool removeSalesLines = true;
};

// What stands in the way of deleting an item, read without asking anyone.
struct ItemDeleteFacts {
    bool exists = false;             // the item has an Inventory row
    bool openOrders = false;         // an Order_Detail row names it
    bool ytdSales = false;           // its history row has Sales_YTD other than 0
    std::optional<std::int32_t> componentOf;  // the first item that lists it as a component
    bool currentSpecial = false;     // its first special ends today or later
};

ItemDeleteFacts inspectItemDelete(platform::Database& db, std::int32_t item, platform::Date today);

enum class ItemDeleteOutcome {
    Deleted,
    RefusedOpenOrders,       // an open order line holds the item
    RefusedComponent,        // another item lists it as a component
    KeptForYtdSales,         // No to the sales question
    KeptForSpecial,          // No to the special question
    KeptAtFinalQuestion,     // No to "Are you sure ...?"
    NoSuchItem,              // nothing to delete: no Inventory row
};

struct ItemDeleteResult {
    std::int32_t item = 0;
    ItemDeleteOutcome outcome = ItemDeleteOutcome::NoSuchItem;
    std::int32_t parentItem = 0;  // RefusedComponent: the item that lists it
    // The rows removed, table by table in the order they went.
    std::vector<std::pair<std::string, int>> removed;

    bool deleted() const { return outcome == ItemDeleteOutcome::Deleted; }
    bool refused() const
    {
        return outcome == ItemDeleteOutcome::RefusedOpenOrders || outcome == ItemDeleteOutcome::RefusedComponent;
    }
    int rowsRemoved(std::string_view table) const;
};

// Runs the rules for one item, asking and telling through `messages`, and
// deletes it when they allow. The refusals are checked again inside the
// deleting transaction, so that an order line another workstation added
// while the questions were open still stops the delete. Database errors
// propagate; the transaction is then rolled back and nothing is deleted.
ItemDeleteResult deleteItem(platform::Database& db, std::int32_t item, const ItemDeleteOptions& options,
                            platform::Messages& messages, platform::Date today);

// The tables that lose an item's rows, in the order they are emptied of it.
const std::vector<std::string>& itemDeleteTables(bool removeSalesLines);

}  // namespace items
