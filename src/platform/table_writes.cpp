/*
 * Writes rows by field name. Each entry point looks up the table's real name and its columns,
 * matches every named field to a column, converts each value with valueForColumn, and runs SQL
 * with quoted identifiers and bound values. RowInserter prepares one INSERT when it is built and
 * rebinds it for each row. insertRow builds a one-off inserter, while updateRows and deleteRows
 * add the criteria through sqlWhere.
 */
#include "platform/table_writes.h"

#include "platform/db_internal.h"

#include <SQLiteCpp/Database.h>

namespace platform {

namespace {

// Returns the column as the table declares it, so its stored name, not the caller's spelling, goes
// into the SQL; throws ItemNotFound when no column matches.
const ColumnInfo& columnNamed(const std::vector<ColumnInfo>& columns, std::string_view field)
{
    for (const auto& c : columns)
        if (sameName(c.name, field))
            return c;
    throw dbError(err::ItemNotFound);
}

}  // namespace

RowInserter::RowInserter(Database& db, std::string_view table, const std::vector<std::string>& fields) : db_(db)
{
    const std::string name = db.tableName(table);
    const auto all = db.columns(name);
    std::string names, marks;
    for (const auto& f : fields) {
        columns_.push_back(columnNamed(all, f));
        names += (names.empty() ? "" : ", ") + quoteIdentifier(columns_.back().name);
        marks += marks.empty() ? "?" : ", ?";
    }
    // With no fields, every column takes its default.
    std::string sql = "INSERT INTO " + quoteIdentifier(name) +
                      (fields.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
    try {
        st_ = std::make_unique<SQLite::Statement>(db.connection(), sql);
    } catch (const SQLite::Exception& e) {
        db.fail(e, sql);
    }
}

RowInserter::~RowInserter() = default;

std::int64_t RowInserter::insert(const Params& values)
{
    // Values must pair one-to-one with the constructor's fields: with 3 fields, 2 values throw
    // InvalidProcedureCall before anything is bound.
    if (values.size() != columns_.size())
        throw Error(err::InvalidProcedureCall);
    Params stored;
    for (std::size_t i = 0; i < values.size(); ++i)
        stored.push_back(valueForColumn(values[i], columns_[i]));
    try {
        // Resetting and clearing lets the statement run again for this row with no value left over
        // from the previous one.
        st_->reset();
        st_->clearBindings();
        bindAll(*st_, stored);
        st_->exec();
        return db_.lastInsertRowid();
    } catch (const SQLite::Exception& e) {
        // Resetting after a failure lets the inserter be used for later rows.
        st_->tryReset();
        db_.fail(e, st_->getQuery());
    }
}

std::int64_t insertRow(Database& db, std::string_view table, const FieldValues& values)
{
    std::vector<std::string> fields;
    Params params;
    for (const auto& [field, value] : values) {
        fields.push_back(field);
        params.push_back(value);
    }
    return RowInserter(db, table, fields).insert(params);
}

int updateRows(Database& db, std::string_view table, const FieldValues& values, const Criteria& where)
{
    // With nothing to set, no SQL is run and 0 rows are reported.
    if (values.empty())
        return 0;
    const std::string name = db.tableName(table);
    const auto columns = db.columns(name);
    std::string sql = "UPDATE " + quoteIdentifier(name) + " SET ";
    Params params;
    for (const auto& [field, value] : values) {
        const ColumnInfo& c = columnNamed(columns, field);
        if (c.type == FieldType::Counter)
            throw dbError(dberr::FieldNotUpdatable);
        sql += (params.empty() ? "" : ", ") + quoteIdentifier(c.name) + " = ?";
        params.push_back(valueForColumn(value, c));
    }
    // The criteria's values are appended after the SET values, matching the order of the ? marks.
    sql += sqlWhere(columns, where, params);
    return db.exec(sql, params);
}

int deleteRows(Database& db, std::string_view table, const Criteria& where)
{
    const std::string name = db.tableName(table);
    Params params;
    std::string sql = "DELETE FROM " + quoteIdentifier(name) + sqlWhere(db.columns(name), where, params);
    return db.exec(sql, params);
}

}  // namespace platform
