#pragma once
// The field types of the databases and how each one is stored in SQLite.
//
// A database file describes itself: every column is declared with a type name
// from this file ("TEXT(32)", "CURRENCY_INTEGER", "DATETIME_TEXT", ...), each
// chosen so that SQLite gives the column the right affinity. The record layer
// reads the declared types back (PRAGMA table_info for tables,
// sqlite3_column_decltype for the columns of a SELECT) and so knows, without
// asking anyone, that a column holds currency as ten-thousandths, a date as
// ISO text, a yes/no as 0/1, or a text of at most n characters. schema/ writes
// the DDL with these names; nothing else needs to agree on them.
//
// A computed column (SUM of a currency column, MAX of a date) has no declared
// type; the caller names its type with a ColumnTypes hint.

#include "platform/codec.h"  // characterCount: the unit of a Text field's size
#include "platform/value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class FieldType {
    Natural,   // no declared type: read by SQLite's storage class
    Text,      // Text(size): TEXT COLLATE NOCASE, at most size characters
    Memo,      // long text: TEXT COLLATE NOCASE
    Byte,      // 0..255, INTEGER
    Integer,   // 16-bit, INTEGER
    Long,      // 32-bit, INTEGER
    Counter,   // INTEGER PRIMARY KEY AUTOINCREMENT (a Long to the reader)
    Currency,  // INTEGER count of ten-thousandths
    Single,    // REAL
    Double,    // REAL
    DateTime,  // TEXT 'YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS'
    YesNo,     // INTEGER 0/1, read back as Value::boolean
};

// Jet's default size of a text field.
inline constexpr int kDefaultTextSize = 50;

// The declared type name of a column: "TEXT(32)", "LONGTEXT", "TINYINT",
// "SMALLINT", "INTEGER", "CURRENCY_INTEGER", "FLOAT", "DOUBLE",
// "DATETIME_TEXT", "BOOLEAN_INTEGER". A counter's declaration is written by
// the DDL as "INTEGER PRIMARY KEY AUTOINCREMENT".
std::string declaredTypeName(FieldType type, int size = 0);

struct DeclaredType {
    FieldType type = FieldType::Natural;
    int size = 0;  // Text only
};
// Reads a declared type back; an unknown or empty name gives Natural.
DeclaredType parseDeclaredType(std::string_view declared);

// The column checks the DDL attaches to a field are named
// "<kind>:<field>" so that a refused statement maps to the error the
// handlers expect: size -> 3163, range -> 6, type -> 3421, nonempty -> 3315.
enum class CheckKind { Size, Range, Type, NonEmpty };
std::string checkConstraintName(CheckKind kind, std::string_view field);
// A field's own range ("within 1 to 999999:Item_Number"): a refused value
// maps to error 3317 naming the field and the range.
std::string withinConstraintName(std::string_view field, std::int64_t low, std::int64_t high);

// The SQLite name of a table's index. Jet names indexes per table (two
// tables may each have an index "C_Number"); SQLite names them per database.
std::string sqliteIndexName(std::string_view table, std::string_view index);

// "name" with any quote doubled, for table and field names from schema/.
std::string quoteIdentifier(std::string_view name);
// 'text' with any apostrophe doubled: only for the constants of DDL (a
// field's DEFAULT), which cannot take bound values. Never for user input.
std::string quoteLiteral(std::string_view text);

// Case-insensitive comparison of ASCII names (fields, tables, indexes).
bool sameName(std::string_view a, std::string_view b);
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// The types of computed columns of a query, by column name.
using ColumnTypes = std::map<std::string, FieldType, NameLess>;

// What the record layer knows of one column of a table.
struct ColumnInfo {
    std::string name;
    FieldType type = FieldType::Natural;
    int size = 0;                       // Text: most characters; 0 = no limit
    bool required = false;              // NOT NULL
    bool primaryKey = false;
    std::optional<Value> defaultValue;  // the column's DEFAULT, typed
};

// A value made fit for a field of the given type, as assigning it to the
// field does: a number, date or yes/no for a Text field becomes its text; a
// text that reads as a number becomes the number; whole numbers round half
// to even and are range checked (Error 6); a value that cannot convert gives
// Error 3421; Empty becomes Null. The size of a text is not checked here.
Value convertForField(const Value& v, FieldType type);
// convertForField and then the size of a text: Error 3163 when too long.
Value valueForColumn(const Value& v, const ColumnInfo& column);

// The refusal of a value typed for a column, said with the caption the user
// knows the column by: the text typed and the column's rule for a value that
// does not fit it (errors 6, 13 and 3421: "Price: "1,5" is not an amount."),
// the column's size for a text too long (3163). Any other error as it is.
Error namedRefusal(const Error& e, std::string_view caption, std::string_view typed, const ColumnInfo& column);

}  // namespace platform
