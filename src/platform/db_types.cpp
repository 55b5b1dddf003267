/*
 * Maps field types to SQLite declared type names and back, makes values fit a column, names the
 * CHECK constraints the DDL attaches, and quotes names and literals. declaredTypeName and
 * parseDeclaredType share kTypeNames, with Text and Counter handled outside it. convertForField
 * and valueForColumn check the type and range of a value before it is stored, and namedRefusal
 * rewords their errors with the caption of the column. The names built by checkConstraintName and
 * withinConstraintName are parsed back by checkFailed in db_errors.cpp, so the two sides must
 * agree on prefixes and on the colon.
 */
#include "platform/db_types.h"

#include "platform/db_errors.h"
#include "platform/text_compare.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

struct TypeName {
    FieldType type;
    std::string_view name;
};

// Every name gives its column the SQLite affinity the storage needs: a name
// holding "INT" is INTEGER, "TEXT" is TEXT, "FLOA"/"DOUB" is REAL.
constexpr TypeName kTypeNames[] = {
    {FieldType::Memo, "LONGTEXT"},
    {FieldType::Byte, "TINYINT"},
    {FieldType::Integer, "SMALLINT"},
    {FieldType::Long, "INTEGER"},
    {FieldType::Currency, "CURRENCY_INTEGER"},
    {FieldType::Single, "FLOAT"},
    {FieldType::Double, "DOUBLE"},
    {FieldType::DateTime, "DATETIME_TEXT"},
    {FieldType::YesNo, "BOOLEAN_INTEGER"},
};

struct Range {
    std::int64_t low, high;
};

// Used only for the four whole-number types, which is why convertForField can dereference the
// result without checking it.
std::optional<Range> wholeRange(FieldType type)
{
    switch (type) {
    case FieldType::Byte: return Range{0, 255};
    case FieldType::Integer: return Range{-32768, 32767};
    case FieldType::Long:
    case FieldType::Counter:
        return Range{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    default: return std::nullopt;
    }
}

}  // namespace

std::string declaredTypeName(FieldType type, int size)
{
    // A size of zero or less gives the default: declaredTypeName(Text) is "TEXT(50)".
    if (type == FieldType::Text)
        return "TEXT(" + std::to_string(size > 0 ? size : kDefaultTextSize) + ")";
    // Counter is not in kTypeNames, so a column declared "INTEGER" is read back as Long.
    if (type == FieldType::Counter)
        return "INTEGER";
    for (const auto& t : kTypeNames)
        if (t.type == type)
            return std::string(t.name);
    // Natural has no name and gives the empty string.
    return "";
}

DeclaredType parseDeclaredType(std::string_view declared)
{
    std::string name = upperAscii(declared);
    // The name is uppercased first, so "text(32)" gives Text of size 32. "TEXT()" or "TEXT(3x)"
    // fails from_chars or the end check and, with no TEXT entry in the table, parses as Natural.
    if (name.rfind("TEXT(", 0) == 0 && name.back() == ')') {
        int size = 0;
        auto digits = std::string_view(name).substr(5, name.size() - 6);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        if (ec == std::errc() && p == digits.data() + digits.size())
            return {FieldType::Text, size};
    }
    for (const auto& t : kTypeNames)
        if (name == t.name)
            return {t.type, 0};
    return {};
}

std::string checkConstraintName(CheckKind kind, std::string_view field)
{
    // Anything that is not Size, Range or Type gives "nonempty:". For example (Size, "D_Name")
    // gives "size:D_Name".
    std::string_view prefix = kind == CheckKind::Size    ? "size:"
                              : kind == CheckKind::Range ? "range:"
                              : kind == CheckKind::Type  ? "type:"
                                                         : "nonempty:";
    return std::string(prefix) + std::string(field);
}

std::string withinConstraintName(std::string_view field, std::int64_t low, std::int64_t high)
{
    // (Item_Number, 1, 999999) gives "within 1 to 999999:Item_Number".
    return "within " + std::to_string(low) + " to " + std::to_string(high) + ":" + std::string(field);
}

std::string sqliteIndexName(std::string_view table, std::string_view index)
{
    return std::string(table) + "." + std::string(index);
}

namespace {
// Doubles every quote character inside: a"b quoted with '"' becomes "a""b".
std::string quoted(std::string_view text, char quote)
{
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}
}  // namespace

std::string quoteIdentifier(std::string_view name)
{
    return quoted(name, '"');
}

std::string quoteLiteral(std::string_view text)
{
    return quoted(text, '\'');
}

bool sameName(std::string_view a, std::string_view b) { return sameNameIgnoringCase(a, b); }

bool NameLess::operator()(std::string_view a, std::string_view b) const
{
    // Lowercases ASCII letters only. is_transparent lets a ColumnTypes lookup take a string_view
    // without building a std::string.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

Value convertForField(const Value& v, FieldType type)
{
    // Null and Empty are settled before any conversion, so they become Null for every field type.
    if (v.isNull() || v.isEmpty())
        return Value::null();
    try {
        switch (type) {
        case FieldType::Natural: return v;
        case FieldType::Text:
        case FieldType::Memo: return Value(v.toText());
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Counter: {
            std::int64_t n = v.toInt64();
            // A Byte given 300 gives Overflow, since 300 is above 255.
            auto range = wholeRange(type);
            if (n < range->low || n > range->high)
                throw Error(err::Overflow);
            return Value(static_cast<long long>(n));
        }
        case FieldType::Currency: return Value(v.toCurrency());
        case FieldType::Single:
        case FieldType::Double: {
            double d = v.toDouble();
            // Only the magnitude is checked against float; the value is still stored as a double.
            if (type == FieldType::Single && std::abs(d) > std::numeric_limits<float>::max())
                throw Error(err::Overflow);
            return Value(d);
        }
        case FieldType::DateTime: return Value(v.toDateTime());
        case FieldType::YesNo: return Value::boolean(v.toBool());
        }
    } catch (const Error& e) {
        // Overflow passes out unchanged; any other conversion error becomes DataTypeConversion.
        if (e.number() == err::Overflow)
            throw;
        throw dbError(dberr::DataTypeConversion);
    }
    // Reached only for a type value with no case in the switch.
    return v;
}

Value valueForColumn(const Value& v, const ColumnInfo& column)
{
    Value out = convertForField(v, column.type);
    // Size counts characters, not bytes, and only when size is positive: "abcd" in a TEXT(3)
    // column gives FieldTooSmall.
    if (column.type == FieldType::Text && column.size > 0 && out.isText() &&
        characterCount(out.asText()) > static_cast<std::size_t>(column.size))
        throw dbError(err::FieldTooSmall);
    return out;
}

namespace {

// What a column takes, as the messages say it.
std::string ruleOf(const ColumnInfo& info)
{
    // The ranges given here repeat those of wholeRange. Text, Memo and Natural take the general
    // wording.
    switch (info.type) {
    case FieldType::Byte: return "a whole number from 0 to 255";
    case FieldType::Integer: return "a whole number from -32768 to 32767";
    case FieldType::Long:
    case FieldType::Counter: return "a whole number from -2147483648 to 2147483647";
    case FieldType::Currency: return "an amount";
    case FieldType::Single:
    case FieldType::Double: return "a number";
    case FieldType::DateTime: return "a date";
    case FieldType::YesNo: return "Yes or No";
    default: return "a value of its kind";
    }
}

}  // namespace

Error namedRefusal(const Error& e, std::string_view caption, std::string_view typed, const ColumnInfo& column)
{
    const std::string named(caption);
    // A Byte column captioned Qty with "300" typed reads: Qty: "300" is not a whole number from 0
    // to 255.
    switch (e.number()) {
    case err::FieldTooSmall:
        return Error(e.number(), named + " holds at most " + std::to_string(column.size) + " characters.");
    case err::Overflow:
    case err::TypeMismatch:
    case dberr::DataTypeConversion:
        return Error(e.number(), named + ": \"" + std::string(typed) + "\" is not " + ruleOf(column) + ".");
    default: break;
    }
    return e;
}

}  // namespace platform
