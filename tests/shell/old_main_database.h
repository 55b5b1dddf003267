#pragma once
// A main database as an older release made it, for the upgrade tests.

#include "platform/db.h"
#include "schema/catalog.h"
#include "schema/create.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace shelltest {

// A main database as an older release made it: every table of today but
// without the fields and indexes in `omit` ("Table.Field", "Table.Index")
// and the tables in `omitTables`, with two customers and the one Settings
// row.
inline void createOldMainDatabase(const std::filesystem::path& file, const std::set<std::string>& omit,
                                  const std::set<std::string>& omitTables = {"Inventory_DoNotWarn"})
{
    std::filesystem::remove(file);
    platform::Database db = testsupport::newDatabase(file);
    platform::Transaction tx(db);
    for (schema::TableDef t : schema::catalog().tables(schema::DatabaseKind::Main)) {
        if (omitTables.count(t.name))
            continue;
        auto omitted = [&](const std::string& field) { return omit.count(t.name + "." + field) != 0; };
        std::erase_if(t.fields, [&](const schema::FieldDef& f) { return omitted(f.name); });
        std::erase_if(t.indexes, [&](const schema::IndexDef& i) {
            return omitted(i.name) || std::any_of(i.fields.begin(), i.fields.end(), omitted);
        });
        for (auto& row : t.initialRows)
            std::erase_if(row, [&](const auto& field) { return omitted(field.first); });
        schema::createTable(db, t);
    }
    db.exec("INSERT INTO Customer (C_Number, C_Name) VALUES (1, 'First'), (2, 'O''Neil''s')");
    tx.commit();
}

}  // namespace shelltest
