#pragma once
// A data folder with a fresh main database and a few items, for the item
// tests: rows are added by field name, and the globals point at the folder.

#include "common/main_data.h"
#include "common/temp_folder.h"
#include "platform/db.h"
#include "schema/create.h"
#include "shell/globals.h"

#include <memory>
#include <string>
#include <utility>

namespace itemtests {

using platform::Value;
using Fields = platform::FieldValues;

class ItemData : public testsupport::MainData {
public:

    // An item with its history row, as the item creators add one.
    void addItem(int number, Fields fields = {})
    {
        fields.insert(fields.begin(), {"Item_Number", Value(number)});
        platform::insertRow(*db, "Inventory", fields);
        platform::insertRow(*db, "Inventory_History", {{"Item_Number", Value(number)}});
    }
    void add(const char* table, Fields fields) { platform::insertRow(*db, table, fields); }
    void setItem(int number, Fields fields) { setRow("Inventory", number, std::move(fields)); }
    void setRow(const char* table, int number, Fields fields)
    {
        platform::updateRows(*db, table, fields,
                             platform::Criteria("Item_Number", platform::CompareOp::Eq, Value(number)));
    }
    int count(const char* table, int number)
    {
        return static_cast<int>(
            db->scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE Item_Number = ?", {Value(number)})
                .toInt64());
    }
    Value field(int number, const char* field)
    {
        return db->scalar(std::string("SELECT ") + field + " FROM Inventory WHERE Item_Number = ?", {Value(number)});
    }

};

}  // namespace itemtests
