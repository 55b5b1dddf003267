#pragma once
// Creating databases and tables from the definitions, and the pieces the
// start-up upgrades use: does a table or field exist, add a missing field.
// Every CREATE and ALTER of the system is written here.

#include "schema/catalog.h"

#include "platform/database.h"
#include "platform/database_files.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace schema {

// A new database file with every table the catalogue lists for `kind`, their
// indexes and their initial rows, and what `fill` adds (demo rows, a
// workstation's data folder), in one transaction inside the file
// (platform::buildDatabase). Error 3204 when the file holds a database; a
// failure leaves no database behind (at most a file without tables).
void createDatabase(const std::filesystem::path& file, DatabaseKind kind,
                    const std::function<void(platform::Database&)>& fill = {});

// The table with its indexes and initial rows.
void createTable(platform::Database& db, const TableDef& table);
void createIndex(platform::Database& db, const TableDef& table, const IndexDef& index);

// A table private to the connection, with the fields, defaults and indexes of
// `table` but no value checks (its rows come from checked tables): the work
// tables of one run. It replaces a temporary table of that name the
// connection has; statements that name the table without a database use it
// in place of the database's own table of that name.
void createTemporaryTable(platform::Database& db, const TableDef& table);
void createView(platform::Database& db, const ViewDef& view);

bool tableExists(platform::Database& db, std::string_view table);
bool fieldExists(platform::Database& db, std::string_view table, std::string_view field);

// Adds a field the table lacks, with its type, size, checks and default;
// the rows already there take the default. False when the field was there.
// A required field without a default is added without the required rule
// (the rows already there would break it).
bool addField(platform::Database& db, std::string_view table, const FieldDef& field);
// The same with the catalogue's definition of the field.
bool addField(platform::Database& db, DatabaseKind kind, std::string_view table, std::string_view field);

// The column definition of a field in CREATE TABLE and ALTER TABLE.
std::string columnDefinition(const FieldDef& field);

}  // namespace schema
