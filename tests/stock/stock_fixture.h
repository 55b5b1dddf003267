#pragma once
// A data folder with a fresh main database for the period-update tests: rows
// are added by field name, the globals point at the folder, and a trigger
// makes a chosen statement fail part-way through a run.

#include "common/main_data.h"
#include "common/temp_folder.h"
#include "platform/db.h"
#include "shell/globals.h"

#include <memory>
#include <string>

namespace stocktests {

using platform::Value;
using Fields = platform::FieldValues;

inline platform::Date day(int y, unsigned m, unsigned d) { return platform::dates::make(y, m, d); }

class StockData : public testsupport::MainData {
public:

    void add(const char* table, const Fields& fields) { platform::insertRow(*db, table, fields); }
    void item(int number, const std::string& description, int sequence, int priceClass = 1, double onHand = 0)
    {
        add("Inventory", {{"Item_Number", number},
                          {"Description", description},
                          {"Sequence", sequence},
                          {"Price_Class", priceClass},
                          {"Inventory_Onhand", onHand}});
    }
    void sale(int item, platform::DateTime date, double quantity = 1)
    {
        add("Item_Tracking",
            {{"C_Number", 1}, {"Item_Number", item}, {"Quantity_Shipped", quantity}, {"Invoice_Date", date}});
    }
    std::int64_t count(const std::string& sql) { return db->scalar(sql).toInt64(); }

    // The statement of `event` (e.g. "BEFORE UPDATE ON Inventory") on a row
    // meeting `when` aborts, as a failing disk or a refused write would.
    void failOn(const std::string& event, const std::string& when)
    {
        db->execScript("CREATE TRIGGER Injected " + event + " FOR EACH ROW WHEN " + when +
                       " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }

};

}  // namespace stocktests
