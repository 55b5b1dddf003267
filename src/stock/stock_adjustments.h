#pragma once
// Stock adjustments: quantities received (or corrections) added to an item's
// on-hand or counted stock, in units or in cases, each with its row of the
// receiving log; zeroing of on-hand stock; the choice of items the
// adjustment screens list; and finding an item by its number or UPC.

#include "platform/database.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stock {

// The vendor number that stands for every vendor.
inline constexpr std::int64_t kAllVendors = 99999;

// The items an adjustment screen lists, as the options screen chose them.
struct AdjustmentRange {
    std::int64_t from = 0;  // both bounds included
    std::int64_t to = 999999;
    std::int64_t vendor = kAllVendors;
    bool bySort = true;        // the range and the order by Sequence, else by Item_Number
    bool nonZeroOnly = false;  // only items whose on-hand quantity is not 0
};

// The options screen's boxes as the adjustment screens read them when they
// open: texts as typed, and the choices.
struct AdjustmentOptions {
    std::string from = "0";
    std::string to = "999999";
    std::string vendor = "99999";
    std::string dateReceived;
    std::string reference;
    bool bySort = true;
    bool nonZeroOnly = false;
    bool countedMode = false;  // the counted screen adds to Inventory_Counted
};
// The range the boxes give; a box that is no number takes its default (0,
// 999999, all vendors).
AdjustmentRange rangeOf(const AdjustmentOptions& options);

// The condition and order of a range over Inventory (named in full), with
// the values of the condition's placeholders.
struct RangeSql {
    std::string where;
    platform::Params params;
    std::string orderBy;
};
RangeSql rangeSql(const AdjustmentRange& range);

// The counted adjustment screen's page: the first `size` items of the range
// with their promotion, case count and stock figures, in the range's order.
// The next page is the same range from the last row's key plus 1.
struct PageQuery {
    std::string sql;
    platform::Params params;
};
PageQuery rangePage(const AdjustmentRange& range, int size);

enum class QtyUnits { Units, Cases };
enum class StockField { OnHand, Counted };

struct Adjustment {
    std::int64_t item = 0;
    double quantity = 0;  // as entered: units, or cases
};

// The receiving-log row each adjustment writes; none in counted mode.
struct ReceivingEntry {
    platform::Date date;
    std::string reference;  // empty on the individual entries screen
};

// Adds each quantity to the item's stock field (cases times the item's case
// count) and appends its receiving-log row, with Entered_As_Units as the
// units say, all in one transaction: every adjustment with its row, or none.
// A quantity of 0 and an item no longer in Inventory change nothing and
// write no row. An empty stock figure or case count counts as 0. Returns
// the number of items adjusted.
int applyAdjustments(platform::Database& db, const std::vector<Adjustment>& adjustments, QtyUnits units,
                     StockField field, const std::optional<ReceivingEntry>& log);

// Sets the item's on-hand quantity to 0 (every item's when none is named).
// Writes no receiving-log row.
void zeroOnHand(platform::Database& db, std::optional<std::int64_t> item = std::nullopt);

// The item an entry box names: up to 6 characters an item number, else (or
// when no item has that number) a UPC as a scan finds it
// (items::scannedItemRowid); 7 characters or more a UPC only. Compared as
// numbers. Nothing when the text is no number or no item has it.
std::optional<std::int64_t> findItemByEntry(platform::Database& db, std::string_view text);

// What the stock screens show of an item: its number, UPC, description,
// size, retail price, promotion code, on-hand and counted quantities and
// promotion text (empty when it has none).
struct StockItem {
    std::int64_t number = 0;
    platform::Value upc, description, size, retail, promoCode, onHand, counted, promotion;
};
std::optional<StockItem> readStockItem(platform::Database& db, std::int64_t item);

// Every item with its promotion, by description: the item selection list.
// Columns as StockItem's fields are named in Inventory.
extern const char* const kStockItemsByDescription;

}  // namespace stock
