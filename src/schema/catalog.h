#pragma once
// Which tables belong to which database. Each group of tables is defined in
// its own file as one function that adds its tables to the catalogue; the
// groups are listed in catalog.cpp.

#include "schema/table_def.h"

#include <string_view>
#include <vector>

namespace schema {

enum class DatabaseKind {
    Control,  // the workstation's control database (LocalControl)
    Main,     // the main database in the data folder
    Staging,  // the staging database of the staged import
    Skus,     // the SKU catalogue
};

class Catalog {
public:
    void add(DatabaseKind db, TableDef table);
    const std::vector<TableDef>& tables(DatabaseKind db) const;
    // By name, ignoring case; nullptr when the database has no such table.
    const TableDef* find(DatabaseKind db, std::string_view table) const;
    // As find; error 3078 when there is none.
    const TableDef& table(DatabaseKind db, std::string_view table) const;
    // The definition of one field; error 3265 when the table lacks it.
    const FieldDef& field(DatabaseKind db, std::string_view table, std::string_view field) const;

    // Stored queries, created after every table.
    void addView(DatabaseKind db, ViewDef view);
    const std::vector<ViewDef>& views(DatabaseKind db) const;

private:
    std::vector<TableDef> tables_[4];
    std::vector<ViewDef> views_[4];
};

// The catalogue of every database, built once.
const Catalog& catalog();

}  // namespace schema
