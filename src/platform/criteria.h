#pragma once
// Criteria: which rows a find, a filter, a seek or a typed update means.
// Structured conditions (field, operator, value) are evaluated by SQL on a
// table and in memory on the rows a query record set holds, with the same
// rules: texts compare without regard to case, and the value is converted to
// the field's type first (error 3464 when it cannot be).

#include "platform/database.h"
#include "platform/db_types.h"
#include "platform/value.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

enum class CompareOp {
    Eq, Ne, Lt, Le, Gt, Ge,
    IsNull, NotNull,
    StartsWith,  // text begins with the value, case ignored
};

// One condition: field, operator, value. Texts compare without regard to
// case, as the databases compare them; a value is converted to the field's
// type first (error 3464 when it cannot be).
struct Condition {
    std::string field;
    CompareOp op = CompareOp::Eq;
    Value value;
};

// Criteria of a find, a filter or a table's rows: all conditions must hold.
// A table record set also takes an SQL condition with bound parameters.
class Criteria {
public:
    Criteria() = default;  // every row
    Criteria(std::string field, CompareOp op, Value value = {});
    Criteria(std::initializer_list<Condition> all);
    // Table record sets only (error 3251 on a query): a WHERE condition over
    // the table's fields with ? for each value.
    static Criteria sql(std::string condition, Params params = {});

    Criteria& also(std::string field, CompareOp op, Value value = {});
    Criteria& also(const Criteria& other);
    bool empty() const { return conditions_.empty() && sql_.empty(); }

    const std::vector<Condition>& conditions() const { return conditions_; }
    struct SqlPart {
        std::string condition;
        Params params;
    };
    const std::vector<SqlPart>& sqlParts() const { return sql_; }

private:
    std::vector<Condition> conditions_;
    std::vector<SqlPart> sql_;
};

// The LIKE pattern of the texts that begin with `start`, taken literally:
// its %, _ and the escape character itself are escaped (use with
// kLikeEscape). The wildcards users know from other searches (*, ?, #, [)
// are plain characters to LIKE already.
std::string likePrefixPattern(std::string_view start);
inline constexpr const char* kLikeEscape = " ESCAPE '\\'";

// A value converted to a field's type for comparing with it; error 3464
// when it cannot be.
Value conditionValue(const Value& v, FieldType type);

// The SQL of one condition on `fieldSql` (a quoted field name or a column
// expression), appending its value converted for `type` (Natural: as given).
std::string sqlCondition(std::string_view fieldSql, const Condition& c, FieldType type, Params& params);

// The WHERE clause (" WHERE ...", or empty) of criteria over a table's
// columns, appending its values to `params`. Error 3070 for an unknown field.
std::string sqlWhere(const std::vector<ColumnInfo>& columns, const Criteria& c, Params& params);

// Whether a row (values in the order of `columns`) meets the criteria; SQL
// conditions give error 3251 here.
bool rowMatches(const std::vector<ColumnInfo>& columns, const std::vector<Value>& row, const Criteria& c);

}  // namespace platform
