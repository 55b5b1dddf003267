#pragma once
// Inside the database layer only: SQLiteCpp glue shared by database.cpp and
// recordset.cpp. Nothing outside platform/ includes this header.

#include "platform/db_errors.h"
#include "platform/db_types.h"
#include "platform/value.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An engine failure as the error the handlers expect (3022, 3314, 3163, ...).
Error translateSqlite(int extendedCode, std::string_view message, const std::string& file);
Error translate(const SQLite::Exception& e, const std::string& file);

// Binds a value as it is stored: currency as ten-thousandths, a date as ISO
// text, yes/no as 1/0, Empty and Null as NULL.
void bindValue(SQLite::Statement& st, int index, const Value& v);
void bindAll(SQLite::Statement& st, const std::vector<Value>& params);

// Reads result column i as a value of the given type (Natural: by what
// SQLite holds).
Value readColumn(SQLite::Statement& st, int i, FieldType type);

// The declared type of result column i, Natural for an expression.
DeclaredType columnDeclaredType(SQLite::Statement& st, int i);

// A field's DEFAULT clause as PRAGMA table_info gives it, as a typed value.
std::optional<Value> parseDefault(std::string_view sqlDefault, FieldType type);

}  // namespace platform
