/*
 * Resets the running sales histories at the end of a week, month or year. clearing picks a fixed
 * list of UPDATE statements for the period, and clearHistory runs them in order inside one
 * transaction, committing after the last one.
 */
#include "stock/history_clearing.h"

#include <vector>

namespace stock {

namespace {

using Clearing = std::vector<const char*>;

// The right-hand sides of one UPDATE all read the row as it was, so the
// weeks shift by one in a single statement.
const Clearing& clearing(HistoryPeriod period)
{
    static const Clearing week{
        "UPDATE Inventory_History SET Week12 = Week11, Week11 = Week10, Week10 = Week09, Week09 = Week08, "
         "Week08 = Week07, Week07 = Week06, Week06 = Week05, Week05 = Week04, Week04 = Week03, Week03 = Week02, "
         "Week02 = Week01, Week01 = 0",
         "UPDATE Salesman_Sales_History SET Sales_WTD = 0, Cost_WTD = 0"};
    // Month_Begin takes the item's current on-hand quantity. The EXISTS clause leaves history rows
    // that have no Inventory row untouched, instead of setting their Month_Begin to null.
    static const Clearing month{
        "UPDATE Inventory_History SET Month_Begin = (SELECT i.Inventory_Onhand FROM Inventory i "
         "WHERE i.Item_Number = Inventory_History.Item_Number), Sales_MTD = 0, Cost_MTD = 0, Month_Sales = 0, "
         "Month_Returns = 0, Month_Receipts = 0, Month_Adjustments = 0 "
         "WHERE EXISTS (SELECT 1 FROM Inventory i WHERE i.Item_Number = Inventory_History.Item_Number)",
         "UPDATE Salesman_Sales_History SET Sales_MTD = 0, Cost_MTD = 0",
         "UPDATE Cust_Sales_History SET Sales_MTD = 0, Cost_MTD = 0",
         "UPDATE TaxRates SET TaxMTD = 0"};
    // Units_Last_Year takes Units_YTD while Units_YTD is zeroed in the same statement. Both sides
    // read the old row, so the order within SET does not matter.
    static const Clearing year{
        "UPDATE Inventory_History SET Sales_YTD = 0, Cost_YTD = 0, Units_Last_Year = Units_YTD, Units_YTD = 0",
         "UPDATE Salesman_Sales_History SET Sales_YTD = 0, Cost_YTD = 0",
         "UPDATE Cust_Sales_History SET Sales_YTD = 0, Cost_YTD = 0",
         "UPDATE TaxRates SET TaxYTD = 0"};
    switch (period) {
    case HistoryPeriod::Week: return week;
    case HistoryPeriod::Month: return month;
    // Year breaks to the return below, which also serves any value outside the enum.
    case HistoryPeriod::Year: break;
    }
    return year;
}

}  // namespace

void clearHistory(platform::Database& db, HistoryPeriod period)
{
    platform::Transaction tx(db);
    for (const char* sql : clearing(period))
        db.exec(sql);
    tx.commit();
}

}  // namespace stock
