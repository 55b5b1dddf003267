#pragma once
// Table definitions: fields with their Jet type, size, required flag,
// default and zero-length rule; indexes; and the rows a new database is
// delivered with.

#include "platform/db_types.h"
#include "platform/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace schema {

using platform::FieldType;
using platform::Value;

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;  // Text: most characters (0: the default of 50)
    bool required = false;
    std::optional<Value> defaultValue;
    bool allowZeroLength = true;
    // A whole-number field's own range, checked by the database beyond the
    // range of its type (item, customer and vendor numbers 1 to 999999).
    std::optional<std::pair<std::int64_t, std::int64_t>> within;

    // Modifiers for the definitions: text("D_Name", 32).withDefault("").
    FieldDef&& isRequired() && { required = true; return std::move(*this); }
    FieldDef&& withDefault(Value v) && { defaultValue = std::move(v); return std::move(*this); }
    FieldDef&& noZeroLength() && { allowZeroLength = false; return std::move(*this); }
    FieldDef&& between(std::int64_t low, std::int64_t high) && { within = {low, high}; return std::move(*this); }
};

FieldDef text(std::string name, int size = platform::kDefaultTextSize);
FieldDef memo(std::string name);
FieldDef byteField(std::string name);
FieldDef integer(std::string name);
FieldDef longInt(std::string name);
FieldDef counter(std::string name);
FieldDef currency(std::string name);
FieldDef single(std::string name);
FieldDef doubleField(std::string name);
FieldDef dateTime(std::string name);
FieldDef yesNo(std::string name);

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool unique = false;
    bool primary = false;  // the table's primary key (unique as well)
};

IndexDef index(std::string name, std::vector<std::string> fields);
IndexDef uniqueIndex(std::string name, std::vector<std::string> fields);
IndexDef primaryKey(std::vector<std::string> fields);  // named "PrimaryKey"

// A row a new database holds from the start: field name and value.
using InitialRow = std::vector<std::pair<std::string, Value>>;

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    std::vector<InitialRow> initialRows;

    // By name, ignoring case; nullptr when there is none.
    const FieldDef* field(std::string_view fieldName) const;
    const IndexDef* findIndex(std::string_view indexName) const;
};

// A stored query: a view over tables of the same database.
struct ViewDef {
    std::string name;
    std::string select;  // the SELECT, with table and field names from the definitions
};

}  // namespace schema
