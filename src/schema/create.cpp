/*
 * Turns catalogue definitions into SQLite statements. columnDefinition writes each column's type,
 * NOCASE collation, NOT NULL, default and named CHECK constraints. createTable,
 * createTemporaryTable and addField all build on it. createDatabase creates every table of a kind,
 * then its views, then runs the caller's fill, all inside one transaction.
 */
#include "schema/create.h"

#include "platform/db_errors.h"

#include <charconv>
#include <system_error>

namespace schema {

using platform::CheckKind;
using platform::checkConstraintName;
using platform::quoteIdentifier;

namespace {

// A default as an SQL literal in the field's storage form. Defaults are
// constants of the definitions, never user input.
std::string defaultLiteral(const FieldDef& f)
{
    // The default is first converted to the field's type, so a Currency{} default becomes ticks
    // and matches the column's integer type check.
    Value v = platform::convertForField(*f.defaultValue, f.type);
    switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Empty: return "NULL";
    case Value::Kind::Long: return std::to_string(v.asLong());
    case Value::Kind::Currency: return std::to_string(v.asCurrency().ticks());
    case Value::Kind::Bool: return v.asBool() ? "1" : "0";
    case Value::Kind::Double: {
        char buf[64];
        // to_chars with no format gives the shortest form that reads back exactly, so 0.025 is
        // written "0.025".
        auto res = std::to_chars(buf, buf + sizeof buf, v.asDouble());
        return std::string(buf, res.ptr);
    }
    // Dates are stored as ISO text, which is what the DateTime check's GLOB pattern requires.
    case Value::Kind::Date: return platform::quoteLiteral(platform::dates::iso(v.asDateTime()));
    case Value::Kind::Text: return platform::quoteLiteral(v.asText());
    }
    return "NULL";
}

std::string check(CheckKind kind, const std::string& field, const std::string& condition)
{
    return " CONSTRAINT " + quoteIdentifier(checkConstraintName(kind, field)) + " CHECK (" + condition + ")";
}

std::string typeCheck(const std::string& q, std::string_view types)
{
    return "typeof(" + q + ") IN (" + std::string(types) + ")";
}

// Value checks: off for the temporary tables of a run, whose rows come from
// checked tables.
enum class Checks { On, Off };

std::string columnDefinition(const FieldDef& f, bool forAlter, Checks checks = Checks::On)
{
    const std::string q = quoteIdentifier(f.name);
    // A Counter becomes SQLite's rowid alias; it returns before the NOT NULL, default and value
    // checks.
    if (f.type == FieldType::Counter)
        return q + " INTEGER PRIMARY KEY AUTOINCREMENT";

    std::string sql = q + " " + platform::declaredTypeName(f.type, f.size);
    const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
    // NOCASE makes comparisons and indexes on text ignore case.
    if (text)
        sql += " COLLATE NOCASE";
    // SQLite refuses ADD COLUMN ... NOT NULL without a non-null default, so in an ALTER the rule
    // is kept only when a default exists.
    if (f.required && (!forAlter || f.defaultValue))
        sql += " NOT NULL";
    if (f.defaultValue)
        sql += " DEFAULT " + defaultLiteral(f);
    if (checks == Checks::Off)
        return sql;

    switch (f.type) {
    case FieldType::Text:
        // A size of 0 falls back to kDefaultTextSize; text("C_State", 2) gets length(...) <= 2.
        sql += check(CheckKind::Size, f.name,
                     "length(" + q + ") <= " + std::to_string(f.size > 0 ? f.size : platform::kDefaultTextSize));
        break;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        sql += check(CheckKind::Type, f.name, typeCheck(q, "'integer', 'null'"));
        const char* range = f.type == FieldType::Byte      ? "0 AND 255"
                            : f.type == FieldType::Integer ? "-32768 AND 32767"
                                                           : "-2147483648 AND 2147483647";
        sql += check(CheckKind::Range, f.name, q + " BETWEEN " + range);
        // A between() on the definition adds a second, named range check, for example C_Number
        // BETWEEN 1 AND 999999.
        if (f.within)
            sql += " CONSTRAINT " +
                   quoteIdentifier(platform::withinConstraintName(f.name, f.within->first, f.within->second)) +
                   " CHECK (" + q + " BETWEEN " + std::to_string(f.within->first) + " AND " +
                   std::to_string(f.within->second) + ")";
        break;
    }
    case FieldType::Currency:
    // Both are stored as integers: Currency as ticks, YesNo as 1 or 0, the forms defaultLiteral
    // writes.
    case FieldType::YesNo: sql += check(CheckKind::Type, f.name, typeCheck(q, "'integer', 'null'")); break;
    case FieldType::Single:
    case FieldType::Double: sql += check(CheckKind::Type, f.name, typeCheck(q, "'real', 'integer', 'null'")); break;
    case FieldType::DateTime:
        // A NULL passes; any other value must be text that starts with a four-digit year, month
        // and day. What follows the date is not checked.
        sql += check(CheckKind::Type, f.name,
                     q + " IS NULL OR (typeof(" + q + ") = 'text' AND " + q +
                         " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')");
        break;
    default: break;
    }
    // A NULL passes this check and the others, since a CHECK that yields NULL does not fail.
    if (text && !f.allowZeroLength)
        sql += check(CheckKind::NonEmpty, f.name, q + " <> ''");
    return sql;
}

void insertInitialRows(platform::Database& db, const TableDef& t)
{
    // Each initial row is one INSERT naming only its listed fields; the rest take their defaults.
    // A row of Salesman_Sales_History becomes INSERT INTO Salesman_Sales_History (S_Number,
    // Sales_Category) VALUES (?, ?).
    for (const auto& row : t.initialRows) {
        std::string names, marks;
        platform::Params values;
        for (const auto& [name, value] : row) {
            const FieldDef* f = t.field(name);
            // A name the table lacks throws UnknownField.
            if (!f)
                throw platform::dbError(platform::dberr::UnknownField, name);
            names += (values.empty() ? "" : ", ") + quoteIdentifier(f->name);
            marks += values.empty() ? "?" : ", ?";
            values.push_back(platform::convertForField(value, f->type));
        }
        const std::string into = "INSERT INTO " + quoteIdentifier(t.name);
        // A row with no fields inserts all the defaults.
        db.exec(values.empty() ? into + " DEFAULT VALUES" : into + " (" + names + ") VALUES (" + marks + ")", values);
    }
}

}  // namespace

// The public form always writes a CREATE TABLE column with its checks.
std::string columnDefinition(const FieldDef& field)
{
    return columnDefinition(field, false);
}

namespace {

// `schema` ("temp." or empty) names the database of a temporary table.
void createIndexIn(platform::Database& db, const std::string& schema, const TableDef& table, const IndexDef& index)
{
    std::string fields;
    for (const auto& f : index.fields)
        fields += (fields.empty() ? "" : ", ") + quoteIdentifier(f);
    // A primary key is written as a unique index, not as a table PRIMARY KEY. Index names are
    // unique across a database, so the name is built from the table and the index: the C_Number
    // indexes of Customer and Cust_Authorized do not clash.
    db.exec(std::string(index.unique || index.primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + schema +
            quoteIdentifier(platform::sqliteIndexName(table.name, index.name)) + " ON " + quoteIdentifier(table.name) +
            " (" + fields + ")");
}

}  // namespace

void createIndex(platform::Database& db, const TableDef& table, const IndexDef& index)
{
    createIndexIn(db, "", table, index);
}

void createView(platform::Database& db, const ViewDef& view)
{
    db.exec("CREATE VIEW " + quoteIdentifier(view.name) + " AS " + view.select);
}

void createTable(platform::Database& db, const TableDef& table)
{
    // The table, its indexes and its rows are created together, so a failure in any of them rolls
    // the others back.
    platform::Transaction tx(db);
    std::string sql = "CREATE TABLE " + quoteIdentifier(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i)
        sql += (i ? ", " : "") + columnDefinition(table.fields[i], false);
    db.exec(sql + ")");
    for (const auto& index : table.indexes)
        createIndex(db, table, index);
    // The rows go in after the indexes, so unique indexes apply to them.
    insertInitialRows(db, table);
    tx.commit();
}

void createTemporaryTable(platform::Database& db, const TableDef& table)
{
    // Only the connection's temporary table is dropped; the qualified name leaves the database's
    // own table alone.
    db.exec("DROP TABLE IF EXISTS temp." + quoteIdentifier(table.name));
    std::string sql = "CREATE TEMP TABLE " + quoteIdentifier(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i)
        sql += (i ? ", " : "") + columnDefinition(table.fields[i], false, Checks::Off);
    db.exec(sql + ")");
    for (const auto& index : table.indexes)
        createIndexIn(db, "temp.", table, index);
}

void createDatabase(const std::filesystem::path& file, DatabaseKind kind,
                    const std::function<void(platform::Database&)>& fill)
{
    platform::buildDatabase(file, [&](platform::Database& db) {
        platform::Transaction tx(db);
        for (const auto& table : catalog().tables(kind))
            createTable(db, table);
        for (const auto& view : catalog().views(kind))
            createView(db, view);
        // fill runs last, so it sees every table, view and initial row.
        if (fill)
            fill(db);
        tx.commit();
    });
}

bool tableExists(platform::Database& db, std::string_view table)
{
    return db.hasTable(table);
}

bool fieldExists(platform::Database& db, std::string_view table, std::string_view field)
{
    // hasTable is checked first, so a missing table gives false.
    return db.hasTable(table) && db.column(table, field).has_value();
}

bool addField(platform::Database& db, std::string_view table, const FieldDef& field)
{
    if (fieldExists(db, table, field.name))
        return false;
    db.exec("ALTER TABLE " + quoteIdentifier(db.tableName(table)) + " ADD COLUMN " + columnDefinition(field, true));
    return true;
}

bool addField(platform::Database& db, DatabaseKind kind, std::string_view table, std::string_view field)
{
    // The catalogue lookup throws when the definitions lack the table or field, and the database
    // is left untouched.
    return addField(db, table, catalog().field(kind, table, field));
}

}  // namespace schema
