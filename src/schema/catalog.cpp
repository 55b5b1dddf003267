/*
 * Holds the table and view definitions of every database, one list of each per DatabaseKind,
 * filled once by the group functions named in SCHEMA_TABLE_GROUPS. That one list both declares the
 * group functions and calls them in its order. A group that looks up another group's table, as
 * importTables does with Item_Tracking, must come after the group that adds it. Lookups scan by
 * name with case ignored; table and field throw when nothing matches.
 */
#include "schema/catalog.h"

#include "platform/db_errors.h"

namespace schema {

// The groups of tables, one function per file (settings_tables.cpp, ...).
// A new group: a new file defining `void <name>(Catalog&)` and one line here.
#define SCHEMA_TABLE_GROUPS(GROUP) \
    GROUP(settingsTables)        \
    GROUP(customerTables)        \
    GROUP(vendorTables)          \
    GROUP(itemTables)            \
    GROUP(warningTables)         \
    GROUP(trackingTables)        \
    GROUP(importTables)          \
    GROUP(stockTables)           \
    GROUP(mfrWorkTables)         \
    GROUP(flWorkTables)          \
    GROUP(orderTables)           \
    GROUP(stagingTables)         \
    GROUP(skuTables)

#define SCHEMA_DECLARE_GROUP(name) void name(Catalog&);
SCHEMA_TABLE_GROUPS(SCHEMA_DECLARE_GROUP)
#undef SCHEMA_DECLARE_GROUP

void Catalog::add(DatabaseKind db, TableDef table)
{
    // The enum value is the array index: the four kinds map to slots 0 to 3, so a fifth kind would
    // need larger arrays.
    tables_[static_cast<int>(db)].push_back(std::move(table));
}

const std::vector<TableDef>& Catalog::tables(DatabaseKind db) const
{
    return tables_[static_cast<int>(db)];
}

void Catalog::addView(DatabaseKind db, ViewDef view)
{
    views_[static_cast<int>(db)].push_back(std::move(view));
}

const std::vector<ViewDef>& Catalog::views(DatabaseKind db) const
{
    return views_[static_cast<int>(db)];
}

const TableDef* Catalog::find(DatabaseKind db, std::string_view table) const
{
    // Linear scan; with two tables of one name, the first added wins.
    for (const auto& t : tables(db))
        if (platform::sameName(t.name, table))
            return &t;
    return nullptr;
}

const TableDef& Catalog::table(DatabaseKind db, std::string_view table) const
{
    if (const TableDef* t = find(db, table))
        return *t;
    // The error names the missing table.
    throw platform::dbError(platform::err::ObjectNotFound, table);
}

const FieldDef& Catalog::field(DatabaseKind db, std::string_view table, std::string_view field) const
{
    if (const FieldDef* f = this->table(db, table).field(field))
        return *f;
    // Unlike table, this error carries no name.
    throw platform::dbError(platform::err::ItemNotFound);
}

const Catalog& catalog()
{
    // A function-local static is built on the first call only; if a group throws while building,
    // the exception reaches the caller and the next call builds again.
    static const Catalog built = [] {
        Catalog c;
#define SCHEMA_ADD_GROUP(name) name(c);
        SCHEMA_TABLE_GROUPS(SCHEMA_ADD_GROUP)
#undef SCHEMA_ADD_GROUP
        return c;
    }();
    return built;
}

}  // namespace schema
