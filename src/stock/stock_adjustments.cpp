/*
 * Turns the adjustment screens' options into a range over Inventory and then into SQL, applies
 * entered quantities to a stock field with optional receiving-log rows, zeroes on-hand stock, and
 * looks items up by typed number or UPC. rangeOf feeds rangeSql, which rangePage extends with a
 * LIMIT placeholder. In each statement the params are kept in the same order as its ? marks. Every
 * function works on the caller's Database.
 */
#include "stock/stock_adjustments.h"

#include "items/sku_catalogue.h"
#include "platform/table_writes.h"

namespace stock {

namespace {

using platform::Value;

// Only two column names can come out, so the text spliced into the UPDATE never carries typed
// input.
const char* fieldName(StockField field) { return field == StockField::OnHand ? "Inventory_Onhand" : "Inventory_Counted"; }

}  // namespace

const char* const kStockItemsByDescription =
    "SELECT Inventory.Item_Number, Inventory.Upc_Number, Inventory.Description, Inventory.Size, Inventory.Retail1,"
    " Inventory.Cig_Promo_Code, Inventory.Inventory_Onhand, Inventory.Inventory_Counted,"
    " COALESCE(Inventory_Promotion.Promotion, '') AS Promotion"
    " FROM Inventory LEFT JOIN Inventory_Promotion ON Inventory_Promotion.Item_Number = Inventory.Item_Number";

AdjustmentRange rangeOf(const AdjustmentOptions& options)
{
    // Parses a box and rounds half to even: "12.5" gives 12 and "13.5" gives 14. Text that is no
    // number gives the default.
    const auto whole = [](const std::string& text, std::int64_t otherwise) {
        const auto v = platform::numbers::parse(text);
        return v ? platform::numbers::roundHalfEven(*v) : otherwise;
    };
    AdjustmentRange range;
    range.from = whole(options.from, 0);
    range.to = whole(options.to, 999999);
    range.vendor = whole(options.vendor, kAllVendors);
    range.bySort = options.bySort;
    range.nonZeroOnly = options.nonZeroOnly;
    return range;
}

RangeSql rangeSql(const AdjustmentRange& range)
{
    // The range key is also the order, so a page's next start is the last key plus 1 whichever key
    // is chosen.
    const std::string key = range.bySort ? "Inventory.Sequence" : "Inventory.Item_Number";
    // The two BETWEEN values come first; a vendor value follows only when one vendor is chosen,
    // which keeps params aligned with the ? marks.
    RangeSql sql{key + " BETWEEN ? AND ?", {Value(range.from), Value(range.to)}, key};
    if (range.vendor != kAllVendors) {
        sql.where += " AND Inventory.Primary_Vendor = ?";
        sql.params.emplace_back(range.vendor);
    }
    // COALESCE makes an empty on-hand figure count as 0, so those items are left out too.
    if (range.nonZeroOnly)
        sql.where += " AND COALESCE(Inventory.Inventory_Onhand, 0) <> 0";
    return sql;
}

PageQuery rangePage(const AdjustmentRange& range, int size)
{
    RangeSql r = rangeSql(range);
    // The LIMIT value goes last because its ? is the last in the statement.
    r.params.emplace_back(size);
    return {"SELECT Inventory.Item_Number, Inventory.Description, COALESCE(Inventory_Promotion.Promotion, '') AS"
            " Promotion, Inventory.Size, Inventory.Upc_Number, Inventory.Inventory_Onhand,"
            " Inventory.Inventory_Counted, Inventory.CaseCount, Inventory.Sequence"
            " FROM Inventory LEFT JOIN Inventory_Promotion ON Inventory_Promotion.Item_Number = Inventory.Item_Number"
            " WHERE " + r.where + " ORDER BY " + r.orderBy + " LIMIT ?",
            std::move(r.params)};
}

int applyAdjustments(platform::Database& db, const std::vector<Adjustment>& adjustments, QtyUnits units,
                     StockField field, const std::optional<ReceivingEntry>& log)
{
    const std::string target = fieldName(field);
    // Cases multiply by CaseCount, an empty one counting as 0: 2 cases of a 12-count add 24. Units
    // add the quantity as entered.
    const std::string factor = units == QtyUnits::Units ? "1" : "COALESCE(CaseCount, 0)";
    platform::Transaction tx(db);
    platform::Statement add(db, "UPDATE Inventory SET " + target + " = COALESCE(" + target + ", 0) + ? * " + factor +
                                    " WHERE Item_Number = ?");
    // No inserter is made when log is empty (counted mode), so no receiving row is written there.
    std::optional<platform::RowInserter> logRows;
    if (log)
        logRows.emplace(db, "Receiving_Log",
                        std::vector<std::string>{"Item_Number", "Date_Received", "Reference", "Units_Received",
                                                 "Entered_As_Units", "Receiving_Code"});
    int adjusted = 0;
    for (const Adjustment& a : adjustments) {
        if (a.quantity == 0)
            continue;
        // exec gives the rows changed; 0 means no item has that number, so it is skipped with no
        // log row and no count.
        if (add.exec({Value(a.quantity), Value(a.item)}) == 0)
            continue;
        if (logRows)
            logRows->insert({Value(a.item), Value(log->date), Value(log->reference), Value(a.quantity),
                             Value::boolean(units == QtyUnits::Units), Value("M")});
        ++adjusted;
    }
    // Committed only after the loop, so the adjustments and their log rows are written together.
    tx.commit();
    return adjusted;
}

void zeroOnHand(platform::Database& db, std::optional<std::int64_t> item)
{
    if (item)
        db.exec("UPDATE Inventory SET Inventory_Onhand = 0 WHERE Item_Number = ?", {Value(*item)});
    else
        db.exec("UPDATE Inventory SET Inventory_Onhand = 0");
}

std::optional<std::int64_t> findItemByEntry(platform::Database& db, std::string_view text)
{
    const auto number = platform::numbers::parse(text);
    if (!number)
        return std::nullopt;
    // Texts of up to 6 characters try the item number first: "12" finds item 12, while a 12-digit
    // scan goes straight to the UPC lookup.
    if (text.size() <= 6) {
        const Value byNumber =
            db.scalar("SELECT Item_Number FROM Inventory WHERE Item_Number = ? ORDER BY rowid LIMIT 1", {*number});
        // A null or empty result means no item has that number, so the text is tried as a UPC
        // next.
        if (!byNumber.isNull() && !byNumber.isEmpty())
            return byNumber.toInt64();
    }
    const auto rowid = items::scannedItemRowid(db, *number);
    if (!rowid)
        return std::nullopt;
    // The scan lookup yields a rowid; this maps it back to the item number the callers work with.
    return db.scalar("SELECT Item_Number FROM Inventory WHERE rowid = ?", {*rowid}).toInt64();
}

std::optional<StockItem> readStockItem(platform::Database& db, std::int64_t item)
{
    // Appends the item filter to the selection list's query, so the column names read below are
    // the ones that query selects.
    const auto row = db.queryFirst(std::string(kStockItemsByDescription) + " WHERE Inventory.Item_Number = ?",
                                   {Value(item)});
    if (!row)
        return std::nullopt;
    const platform::Row& r = *row;
    return StockItem{r["Item_Number"].toInt64(), r["Upc_Number"],       r["Description"],
                     r["Size"],                  r["Retail1"],          r["Cig_Promo_Code"],
                     r["Inventory_Onhand"],      r["Inventory_Counted"], r["Promotion"]};
}

}  // namespace stock
