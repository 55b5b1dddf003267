/*
 * Test fixture for the daily update: `DailyData` extends `StockData` with `order`, which writes
 * one `Order_Header` row and an `Order_Detail` row per `Line`. It also has readers for an item's
 * on-hand and for the counts of open orders, open lines and `Item_Tracking` rows. `Line` holds the
 * per-line fields the update reads; everything but item and shipped has a default.
 */
#pragma once
// Open orders for the daily update's tests: a header and its lines, by the
// fields the update reads.

#include "stock_fixture.h"

#include <vector>

namespace stocktests {

using platform::DateTime;

struct Line {
    int item;
    double shipped;
    bool returnToStock = false;
    double ordered = 0;
    double price = 0;
    const char* code = "";
    int promo = 0;
};

class DailyData : public StockData {
public:
    // Lines are numbered from 1 in the order given, so an empty vector writes a header with no
    // detail rows.
    void order(int number, int customer, DateTime date, int invoice, const std::vector<Line>& lines)
    {
        add("Order_Header", {{"Order_Number", number},
                             {"C_Number", customer},
                             {"Order_Date", date},
                             {"Invoice_Number", invoice}});
        int lineNumber = 0;
        for (const Line& l : lines)
            add("Order_Detail", {{"Order_Number", number},
                                 {"Line_Number", ++lineNumber},
                                 {"Item_Number", l.item},
                                 {"Quantity_Shipped", l.shipped},
                                 {"Quantity_Ordered", l.ordered},
                                 {"Price", l.price},
                                 {"Delivery_Code", l.code},
                                 {"Promo_Number", l.promo},
                                 {"Credit_ReturnToStock", Value::boolean(l.returnToStock)}});
    }
    double onHand(int item)
    {
        return db->scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = ?", {item}).toDouble();
    }
    // Counts over the whole table, not one order.
    std::int64_t openOrders() { return count("SELECT COUNT(*) FROM Order_Header"); }
    std::int64_t openLines() { return count("SELECT COUNT(*) FROM Order_Detail"); }
    std::int64_t tracked() { return count("SELECT COUNT(*) FROM Item_Tracking"); }
};

}  // namespace stocktests
