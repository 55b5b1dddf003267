// Values into and out of SQLite statements, by the columns' storage.

#include "platform/db_internal.h"
#include "platform/text_compare.h"

#include <SQLiteCpp/Column.h>
#include <sqlite3.h>

#include <cmath>

namespace platform {

// Each kind is bound in the storage that readColumn reads back by field type. Empty and null both
// bind SQL NULL, a bool binds 1 or 0, and a date binds ISO text.
void bindValue(SQLite::Statement& st, int index, const Value& v)
{
    using K = Value::Kind;
    switch (v.kind()) {
    case K::Empty:
    case K::Null: st.bind(index); break;
    case K::Long: st.bind(index, static_cast<std::int64_t>(v.asLong())); break;
    // A currency is bound as its integer tick count, so readColumn rebuilds it exactly with
    // fromTicks.
    case K::Currency: st.bind(index, static_cast<std::int64_t>(v.asCurrency().ticks())); break;
    case K::Double: st.bind(index, v.asDouble()); break;
    case K::Text: st.bind(index, v.asText()); break;
    case K::Bool: st.bind(index, static_cast<std::int64_t>(v.asBool() ? 1 : 0)); break;
    case K::Date: st.bind(index, dates::iso(v.asDateTime())); break;
    }
}

void bindAll(SQLite::Statement& st, const std::vector<Value>& params)
{
    // SQLite numbers its parameters from 1, so params[0] binds to the first placeholder.
    for (std::size_t i = 0; i < params.size(); ++i)
        bindValue(st, static_cast<int>(i + 1), params[i]);
}

DeclaredType columnDeclaredType(SQLite::Statement& st, int i)
{
    try {
        const char* decl = st.getColumnDeclaredType(i);
        // A null declaration gives a default DeclaredType, the same result as the exception case
        // below.
        return decl ? parseDeclaredType(decl) : DeclaredType{};
    } catch (const SQLite::Exception&) {
        return {};  // an expression: no declared type
    }
}

namespace {

// Picks a value by the storage class alone. TEXT and BLOB both fall to the default branch and are
// read as strings.
Value natural(const SQLite::Column& c)
{
    switch (c.getType()) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(c.getInt64()));
    case SQLITE_FLOAT: return Value(c.getDouble());
    case SQLITE_NULL: return Value::null();
    default: return Value(c.getString());
    }
}

}  // namespace

// A NULL is null whatever the field type. Otherwise the field type picks a conversion, and storage
// that does not fit that type (text in a Currency column, say) falls through to natural.
Value readColumn(SQLite::Statement& st, int i, FieldType type)
{
    const SQLite::Column c = st.getColumn(i);
    const int storage = c.getType();
    if (storage == SQLITE_NULL)
        return Value::null();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case FieldType::Currency:
        if (storage == SQLITE_INTEGER)
            return Value(Currency::fromTicks(c.getInt64()));
        if (storage == SQLITE_FLOAT)  // AVG and the like give fractional ticks
            return Value(Currency::fromTicks(numbers::roundHalfEven(c.getDouble())));
        break;
    case FieldType::DateTime:
        if (storage == SQLITE_TEXT) {
            std::string text = c.getString();
            if (auto d = dates::parseIso(text))
                return Value(*d);
            // Text that is not an ISO date is kept as text rather than lost.
            return Value(std::move(text));
        }
        break;
    case FieldType::YesNo:
        // Any nonzero number is yes, for example -1 or 0.5.
        if (number)
            return Value::boolean(c.getDouble() != 0.0);
        break;
    case FieldType::Single:
    case FieldType::Double:
        if (number)
            return Value(c.getDouble());
        break;
    case FieldType::Text:
    case FieldType::Memo:
        // The number's natural value is turned into text, so an integer stays integral, as "5"
        // rather than "5.0".
        if (number)
            return Value(natural(c).toText());
        break;
    default: break;
    }
    return natural(c);
}

std::optional<Value> parseDefault(std::string_view sql, FieldType type)
{
    // Every pair of wrapping parentheses is stripped, so "((0))" becomes "0".
    while (!sql.empty() && sql.front() == '(' && sql.back() == ')')
        sql = sql.substr(1, sql.size() - 2);
    if (sql.empty())
        return std::nullopt;
    Value literal;
    if (sql.front() == '\'') {
        std::string text;
        // Starts after the opening quote and stops at the first single quote. A doubled quote is
        // read as one quote, so 'it''s' gives it's.
        for (std::size_t i = 1; i < sql.size(); ++i) {
            if (sql[i] == '\'') {
                if (i + 1 < sql.size() && sql[i + 1] == '\'') {
                    text += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            text += sql[i];
        }
        literal = Value(text);
    } else {
        // The word is upper-cased so that keywords match whatever their case. This also turns an
        // exponent's "e" into the "E" looked for below.
        const std::string word = upperAscii(sql);
        if (word == "NULL")
            return std::nullopt;
        if (word == "TRUE" || word == "FALSE")
            literal = Value(word == "TRUE" ? 1 : 0);
        else if (auto n = numbers::parse(word))
            literal = (word.find_first_of(".E") == std::string::npos) ? Value(static_cast<long long>(*n)) : Value(*n);
        else
            return std::nullopt;  // an expression such as CURRENT_TIMESTAMP
    }
    // The DEFAULT of a currency column holds ten-thousandths, like its rows.
    if (type == FieldType::Currency && literal.kind() == Value::Kind::Long)
        return Value(Currency::fromTicks(literal.asLong()));
    // A DateTime default that does not parse as ISO is returned as its text.
    if (type == FieldType::DateTime && literal.isText()) {
        if (auto d = dates::parseIso(literal.asText()))
            return Value(*d);
        return literal;
    }
    // Through toBool, so both DEFAULT 1 and DEFAULT TRUE become yes.
    if (type == FieldType::YesNo)
        return Value::boolean(literal.toBool());
    try {
        // Other field types go through the field's own conversion. If that raises an Error, the
        // literal is returned unconverted.
        return convertForField(literal, type);
    } catch (const Error&) {
        return literal;
    }
}

}  // namespace platform
