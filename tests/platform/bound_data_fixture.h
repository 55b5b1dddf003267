#pragma once
// A small item table for the binder, grid and report tests: a database in a
// temporary folder with one table made from a schema definition, and a
// write counter (a trigger-fed log) that tells whether a store happened.

#include "common/temp_folder.h"
#include "platform/db.h"
#include "schema/create.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct Widget {
    long long number;
    std::string description;
    const char* price;  // decimal text, stored as currency
    bool active;
    int klass;
};

inline schema::TableDef widgetTable()
{
    schema::TableDef t;
    t.name = "Widget";
    t.fields = {schema::longInt("Item_Number").isRequired(), schema::text("Description", 10),
                schema::currency("Price"), schema::yesNo("Active"), schema::integer("Class"),
                schema::text("Note", 20)};
    t.indexes = {schema::primaryKey({"Item_Number"})};
    return t;
}

class WidgetDb {
public:
    explicit WidgetDb(const std::vector<Widget>& rows = defaultRows())
    {
        db = std::make_unique<platform::Database>(testsupport::emptyDatabaseFile(folder / "wsdist.db"));
        schema::createTable(*db, widgetTable());
        // Test-only bookkeeping: every UPDATE and INSERT of a row is logged.
        db->execScript(
            "CREATE TABLE WriteLog (Item_Number INTEGER);"
            "CREATE TRIGGER WidgetUpdated AFTER UPDATE ON Widget BEGIN "
            "INSERT INTO WriteLog VALUES (NEW.Item_Number); END;"
            "CREATE TRIGGER WidgetAdded AFTER INSERT ON Widget BEGIN "
            "INSERT INTO WriteLog VALUES (NEW.Item_Number); END;");
        for (const auto& w : rows)
            add(w);
        db->exec("DELETE FROM WriteLog");
    }

    void add(const Widget& w)
    {
        db->exec("INSERT INTO Widget (Item_Number, Description, Price, Active, Class) VALUES (?, ?, ?, ?, ?)",
                 {platform::Value(w.number), platform::Value(w.description),
                  platform::Value(*platform::Currency::parse(w.price)), platform::Value::boolean(w.active),
                  platform::Value(w.klass)});
    }

    static std::vector<Widget> defaultRows()
    {
        return {{101, "Cola", "1.25", true, 2},
                {102, "Lemon", "0.99", false, 1},
                {103, "Mints", "2.50", true, 2},
                {104, "Gum", "0.35", true, 3}};
    }

    // Rows written (updated or added) since the table was filled.
    long long writes() { return db->scalar("SELECT COUNT(*) FROM WriteLog").toInt64(); }
    platform::Value fieldOf(long long number, const std::string& field)
    {
        return db->scalar("SELECT " + field + " FROM Widget WHERE Item_Number = ?", {platform::Value(number)},
                          db->column("Widget", field)->type);
    }

    TempFolder folder;
    std::unique_ptr<platform::Database> db;
};

}  // namespace testsupport
