/*
 * Fills in the rows that other code expects for every item and customer: one Inventory_History row
 * per item, one Cust_Sales_History row per customer for each sales category 1 to 12, and one
 * Cust_Pricing row per customer for each price class 1 to 99. Each insert adds only the pairs not
 * yet present, so a second run adds nothing. The returned counts are the rows each insert added.
 */
#include "import/engine/fix_up.h"

#include "platform/database.h"

namespace importengine {

FixUpCounts vyntemp(platform::Database& db)
{
    // Every other field of the three tables takes its default: 0, price
    // level 1, no percentage, retail level 1.
    FixUpCounts added;
    // The commit comes only after all three inserts have run, so one transaction holds every added
    // row.
    platform::Transaction tx(db);
    added.itemHistory = db.exec(
        "INSERT INTO Inventory_History (Item_Number) SELECT i.Item_Number FROM Inventory i WHERE NOT EXISTS "
        "(SELECT 1 FROM Inventory_History h WHERE h.Item_Number = i.Item_Number) ORDER BY i.rowid");
    // The recursive CTE yields k = 1 to 12; crossed with Customer, two customers with no rows at
    // all get 24 rows, in rowid then category order.
    added.salesHistory = db.exec(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 12) "
        "INSERT INTO Cust_Sales_History (C_Number, Sales_Category) SELECT c.C_Number, n.k FROM Customer c, n "
        "WHERE NOT EXISTS (SELECT 1 FROM Cust_Sales_History s WHERE s.C_Number = c.C_Number AND s.Sales_Category = "
        "n.k) ORDER BY c.rowid, n.k");
    // Same pattern with k = 1 to 99: a customer with classes 1 to 10 present gets the 89 missing
    // ones.
    added.pricing = db.exec(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 99) "
        "INSERT INTO Cust_Pricing (C_Number, Price_Class) SELECT c.C_Number, n.k FROM Customer c, n "
        "WHERE NOT EXISTS (SELECT 1 FROM Cust_Pricing p WHERE p.C_Number = c.C_Number AND p.Price_Class = n.k) "
        "ORDER BY c.rowid, n.k");
    tx.commit();
    return added;
}

}  // namespace importengine
