#pragma once
// Writing rows by field name, each value made fit for its field exactly as
// RecordSet::setField does: a whole number for a Currency field is that many
// dollars (not ten-thousandths), a date becomes its stored text, a text too
// long for its field is refused with error 3163. Prefer these to hand-written
// INSERT and UPDATE statements whenever values come from outside.

#include "platform/criteria.h"
#include "platform/database.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SQLite {
class Statement;
}

namespace platform {

using FieldValues = std::vector<std::pair<std::string, Value>>;

// Appends one row; returns its rowid (its counter, when it has one).
std::int64_t insertRow(Database& db, std::string_view table, const FieldValues& values);
// Sets the fields of every row that meets the criteria; returns how many changed.
int updateRows(Database& db, std::string_view table, const FieldValues& values, const Criteria& where = {});
int deleteRows(Database& db, std::string_view table, const Criteria& where = {});

// Appends many rows with the same fields through one prepared statement
// (posting, imports). Run it inside a Transaction.
class RowInserter {
public:
    RowInserter(Database& db, std::string_view table, const std::vector<std::string>& fields);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // One value per field, in the order given; returns the new rowid.
    std::int64_t insert(const Params& values);

private:
    Database& db_;
    std::vector<ColumnInfo> columns_;  // of the fields, in order
    std::unique_ptr<SQLite::Statement> st_;
};

}  // namespace platform
