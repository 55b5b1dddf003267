/*
 * Builds criteria as two lists, structured conditions and raw SQL parts. It evaluates them either
 * as a WHERE clause with bound parameters or row by row in memory. Both paths resolve fields by
 * sameName against the column list and convert each value with conditionValue. A value that cannot
 * take the field's type therefore fails the same way on either path.
 */
#include "platform/criteria.h"

#include "platform/db_errors.h"

namespace platform {

Criteria::Criteria(std::string field, CompareOp op, Value value)
{
    also(std::move(field), op, std::move(value));
}

Criteria::Criteria(std::initializer_list<Condition> all) : conditions_(all) {}

Criteria Criteria::sql(std::string condition, Params params)
{
    Criteria c;
    c.sql_.push_back({std::move(condition), std::move(params)});
    return c;
}

Criteria& Criteria::also(std::string field, CompareOp op, Value value)
{
    conditions_.push_back({std::move(field), op, std::move(value)});
    return *this;
}

Criteria& Criteria::also(const Criteria& other)
{
    conditions_.insert(conditions_.end(), other.conditions_.begin(), other.conditions_.end());
    sql_.insert(sql_.end(), other.sql_.begin(), other.sql_.end());
    return *this;
}

// A Counter field compares as Long; any conversion Error becomes the criteria type-mismatch error,
// whatever it was.
Value conditionValue(const Value& v, FieldType type)
{
    try {
        return convertForField(v, type == FieldType::Counter ? FieldType::Long : type);
    } catch (const Error&) {
        throw dbError(dberr::CriteriaTypeMismatch);
    }
}

namespace {

std::size_t columnIndex(const std::vector<ColumnInfo>& columns, std::string_view field)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i].name, field))
            return i;
    throw dbError(dberr::UnknownField, field);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && sameName(std::string_view(text).substr(0, prefix.size()), prefix);
}

bool compares(int cmp, CompareOp op)
{
    switch (op) {
    case CompareOp::Eq: return cmp == 0;
    case CompareOp::Ne: return cmp != 0;
    case CompareOp::Lt: return cmp < 0;
    case CompareOp::Le: return cmp <= 0;
    case CompareOp::Gt: return cmp > 0;
    case CompareOp::Ge: return cmp >= 0;
    default: return false;
    }
}

// IsNull is tested before the null check so that a null row value can satisfy it; NotNull needs no
// value and converts nothing. The condition's value is converted again on every call, so once per
// row tested.
bool conditionHolds(const Value& v, const Condition& cond, FieldType type)
{
    if (cond.op == CompareOp::IsNull)
        return v.isNull();
    if (v.isNull())
        return false;
    if (cond.op == CompareOp::NotNull)
        return true;
    Value want = conditionValue(cond.value, type);
    if (want.isNull())
        return false;  // as in SQL, nothing equals Null
    if (cond.op == CompareOp::StartsWith)
        return startsWith(v.toText(), want.toText());
    try {
        return compares(Value::compare(v, want), cond.op);
    } catch (const Error&) {
        return false;  // a text never equals a number, as in SQL
    }
}

}  // namespace

// Escapes with a backslash: a start of 5% gives the pattern 5\%%, where the final % is the
// wildcard.
std::string likePrefixPattern(std::string_view start)
{
    std::string pattern;
    for (char ch : start) {
        if (ch == '\\' || ch == '%' || ch == '_')
            pattern += '\\';
        pattern += ch;
    }
    return pattern + "%";
}

std::string sqlCondition(std::string_view fieldSql, const Condition& cond, FieldType type, Params& params)
{
    const std::string f(fieldSql);
    switch (cond.op) {
    case CompareOp::IsNull: return f + " IS NULL";
    case CompareOp::NotNull: return f + " IS NOT NULL";
    // StartsWith binds its value as text, without converting it to the field's type.
    case CompareOp::StartsWith: {
        // LIKE ignores case as NOCASE does.
        params.push_back(Value(likePrefixPattern(cond.value.textOr())));
        return f + " LIKE ?" + kLikeEscape;
    }
    default: {
        // Indexed by the operator's position in CompareOp: Eq..Ge are 0..5, and the other three
        // operators return in their own cases above.
        static const char* const ops[] = {" = ?", " <> ?", " < ?", " <= ?", " > ?", " >= ?"};
        params.push_back(conditionValue(cond.value, type));
        return f + ops[static_cast<int>(cond.op)];
    }
    }
}

// Raw SQL parts come first and their parameters are appended first, so parameters stay in the
// order of the ? marks. Each part is bracketed so that an OR inside it cannot bind across the AND.
// One part a = ? OR b = ? and a condition X Eq 1 give WHERE (a = ? OR b = ?) AND X = ?, with X
// quoted and the parameters in that order.
std::string sqlWhere(const std::vector<ColumnInfo>& columns, const Criteria& c, Params& params)
{
    std::vector<std::string> parts;
    for (const auto& part : c.sqlParts()) {
        parts.push_back("(" + part.condition + ")");
        params.insert(params.end(), part.params.begin(), part.params.end());
    }
    for (const auto& cond : c.conditions()) {
        const ColumnInfo& col = columns[columnIndex(columns, cond.field)];
        parts.push_back(sqlCondition(quoteIdentifier(col.name), cond, col.type, params));
    }
    std::string sql;
    for (std::size_t i = 0; i < parts.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + parts[i];
    return sql;
}

// row[i] is read by the column's position, so the row must hold its values in the order of
// columns; the first failing condition ends the test.
bool rowMatches(const std::vector<ColumnInfo>& columns, const std::vector<Value>& row, const Criteria& c)
{
    if (!c.sqlParts().empty())
        throw dbError(dberr::NotSupported);
    for (const auto& cond : c.conditions()) {
        std::size_t i = columnIndex(columns, cond.field);
        if (!conditionHolds(row[i], cond, columns[i].type))
            return false;
    }
    return true;
}

}  // namespace platform
