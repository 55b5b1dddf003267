/*
 * Test fixture for the stock adjustment screens: `AdjustmentData` extends `StockData` to write
 * `Inventory` and `Inventory_Promotion` rows from plain structs. It reads back on-hand and counted
 * figures and the receiving log. `ItemRow` carries the item fields a test sets. `LogRow` is the
 * shape the tests compare receiving-log rows against.
 */
#pragma once
// Items with the fields the stock adjustment screens read (UPC, case count,
// vendor, promotion), and the receiving log as rows to compare.

#include "stock_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace stocktests {

// Fields left at their defaults are still written, so every seeded item has a sequence, on-hand,
// case count, UPC and vendor of zero unless set.
struct ItemRow {
    int number;
    std::string description;
    int sequence = 0;
    double onHand = 0;
    int caseCount = 0;
    double upc = 0;
    int vendor = 0;
};

// One receiving-log row as the tests compare it.
struct LogRow {
    int item;
    double units;
    bool asUnits;
    std::string reference;
    std::string date;  // yyyy-mm-dd
    // The defaulted comparison matches all five fields, so a row differing only in date or
    // reference fails the match.
    bool operator==(const LogRow&) const = default;
};

// Lets gtest print a `LogRow` in failure messages, showing the `asUnits` flag as "units" or
// "cases".
inline std::ostream& operator<<(std::ostream& os, const LogRow& r)
{
    return os << r.item << " " << r.units << (r.asUnits ? " units " : " cases ") << r.reference << " " << r.date;
}

class AdjustmentData : public StockData {
public:
    void stockItem(const ItemRow& i)
    {
        add("Inventory", {{"Item_Number", i.number},
                          {"Description", i.description},
                          {"Sequence", i.sequence},
                          {"Inventory_Onhand", i.onHand},
                          {"CaseCount", i.caseCount},
                          {"Upc_Number", i.upc},
                          {"Primary_Vendor", i.vendor}});
    }
    void promotion(int item, const std::string& text)
    {
        add("Inventory_Promotion", {{"Item_Number", item}, {"Promotion", text}});
    }
    // Reads one item's `Inventory_Onhand` through a bound parameter.
    double onHand(int item)
    {
        return db->scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = ?", {Value(item)}).toDouble();
    }
    double counted(int item)
    {
        return db->scalar("SELECT Inventory_Counted FROM Inventory WHERE Item_Number = ?", {Value(item)}).toDouble();
    }
    // Returns the log in insertion order (by rowid), with SQLite's `date()` trimming
    // `Date_Received` to yyyy-mm-dd.
    std::vector<LogRow> log()
    {
        std::vector<LogRow> rows;
        for (const auto& r : db->query("SELECT Item_Number, Units_Received, Entered_As_Units, Reference,"
                                       " date(Date_Received), Receiving_Code FROM Receiving_Log ORDER BY rowid")) {
            // Each log row's `Receiving_Code` must be "M". This is a non-fatal check, so a wrong
            // code is reported and the row is still returned.
            EXPECT_EQ(r.at(5).textOr(), "M");
            rows.push_back({static_cast<int>(r.at(0).toInt64()), r.at(1).toDouble(), r.at(2).toBool(),
                            r.at(3).textOr(), r.at(4).textOr()});
        }
        return rows;
    }
};

}  // namespace stocktests
