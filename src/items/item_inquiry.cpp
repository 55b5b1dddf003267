/*
 * Reads the item inquiry's figures from the database. readInquiryHistory maps the history row's
 * twelve week columns and builds month and year profit figures and a units comparison.
 * readStockPosition reads stock and the summed order quantity in one query. pendingOrdersSql gives
 * query text that the caller runs with the item as its single parameter.
 */
#include "items/item_inquiry.h"

#include "platform/database.h"

namespace items {

using platform::Currency;
using platform::Value;

namespace {


// Null instead of dividing by 0: share(25, 100) gives 0.25, share(5, 0) gives Null.
Value share(double part, double whole) { return whole == 0 ? Value::null() : Value(part / whole); }

ProfitFigures profit(const Value& sales, const Value& cost)
{
    ProfitFigures f;
    f.sales = sales;
    f.cost = cost;
    // A Null sales or cost counts as zero, so profit always has a value: sales 100 and cost Null
    // give profit 100 and percent 1.
    const Currency s = sales.isNull() ? Currency{} : sales.toCurrency();
    const Currency c = cost.isNull() ? Currency{} : cost.toCurrency();
    f.profit = Value(s - c);
    f.percent = share(f.profit.toDoubleOr0(), sales.toDoubleOr0());
    return f;
}

}  // namespace

std::optional<InquiryHistory> readInquiryHistory(platform::Database& db, std::int32_t item)
{
    const auto row = db.queryFirst("SELECT * FROM Inventory_History WHERE Item_Number = ?", {Value(item)});
    if (!row)
        return std::nullopt;
    const platform::Row& r = *row;
    InquiryHistory h;
    for (int w = 1; w <= 12; ++w)
        h.weeks[w - 1] = r[(w < 10 ? "Week0" : "Week") + std::to_string(w)];
    h.monthToDate = profit(r["Sales_MTD"], r["Cost_MTD"]);
    h.yearToDate = profit(r["Sales_YTD"], r["Cost_YTD"]);
    h.unitsYtd = r["Units_YTD"];
    h.unitsLastYear = r["Units_Last_Year"];
    const double difference = h.unitsYtd.toDoubleOr0() - h.unitsLastYear.toDoubleOr0();
    h.unitsDifference = Value(difference);
    // The share is of this year's units: 120 this year and 100 last give a difference of 20 and a
    // percent of 20/120, about 0.167.
    h.unitsPercent = share(difference, h.unitsYtd.toDoubleOr0());
    return h;
}

std::optional<StockPosition> readStockPosition(platform::Database& db, std::int32_t item)
{
    const auto row = db.queryFirst(
        "SELECT i.Inventory_Onhand, i.Inventory_Quarterly, "
        "(SELECT SUM(d.Quantity_Ordered) FROM Order_Detail d WHERE d.Item_Number = i.Item_Number) AS OnOrder "
        "FROM Inventory i WHERE i.Item_Number = ?",
        {Value(item)}, {{"OnOrder", platform::FieldType::Double}});
    if (!row)
        return std::nullopt;
    StockPosition p;
    p.onHand = (*row)["Inventory_Onhand"];
    p.quarterly = (*row)["Inventory_Quarterly"];
    const Value& onOrder = (*row)["OnOrder"];
    // Without order lines the sum has no value: nothing is on order.
    p.onOrder = onOrder.isNull() ? Value(0) : onOrder;
    // Available is Null when on hand is Null; otherwise on hand minus on order, e.g. 50 and 12
    // give 38.
    p.available = p.onHand.isNull() ? Value::null() : Value(p.onHand.toDoubleOr0() - p.onOrder.toDoubleOr0());
    return p;
}

std::string pendingOrdersSql()
{
    // The inner joins drop order lines whose header or customer is missing; rowid keeps lines of
    // one date in stored order.
    return "SELECT h.Order_Date, d.Order_Number, h.Invoice_Number, c.C_Name, d.Quantity_Ordered "
           "FROM Order_Detail d JOIN Order_Header h ON h.Order_Number = d.Order_Number "
           "JOIN Customer c ON c.C_Number = h.C_Number WHERE d.Item_Number = ? ORDER BY h.Order_Date, d.rowid";
}

}  // namespace items
