#include "platform/missing_column.h"

#include "platform/db_types.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Bytes with the high bit set start names too, so a UTF-8 name is read as one word.
bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
// Digits and '$' continue a name but do not start one; a run that begins with a digit (a number)
// is passed over whole.
bool namePart(char c) { return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }

// The names in `sql` (its words and quoted names), in order; the texts of
// its literals and its comments are left out.
std::vector<std::string> namesIn(std::string_view sql)
{
    std::vector<std::string> names;
    std::size_t i = 0;
    // An unterminated comment or quote runs to the end of the text.
    const auto skipPast = [&](std::string_view end) {
        const std::size_t at = sql.find(end, i);
        i = at == std::string_view::npos ? sql.size() : at + end.size();
    };
    while (i < sql.size()) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '-' && next == '-') {
            skipPast("\n");
        } else if (c == '/' && next == '*') {
            i += 2;
            skipPast("*/");
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A quote inside is written twice; a bracket's name ends at the
            // first closing bracket.
            const char close = c == '[' ? ']' : c;
            std::string quoted;
            for (++i; i < sql.size(); ++i) {
                if (sql[i] != close) {
                    quoted += sql[i];
                } else if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                    quoted += close;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Single quotes hold string literals, not names; double quotes, backticks and brackets
            // hold names.
            if (c != '\'')
                names.push_back(std::move(quoted));
        } else if (namePart(c)) {
            const std::size_t start = i;
            while (i < sql.size() && namePart(sql[i]))
                ++i;
            if (nameStart(c))
                names.emplace_back(sql.substr(start, i - start));
        } else {
            // Dots, spaces and operators only separate names, so "aux.T" yields the two names aux
            // and T.
            ++i;
        }
    }
    return names;
}

struct Schema {
    std::string name;
    std::string file;
    std::vector<std::string> tables;
};

// The connection's databases in the order the engine looks a table up by
// its name alone, each with its tables.
std::vector<Schema> schemasOf(SQLite::Database& connection, const std::string& mainFile)
{
    std::vector<Schema> schemas;
    // seq orders main first, then temp, then attached databases in the order they were attached.
    SQLite::Statement databases(connection, "SELECT name, file FROM pragma_database_list ORDER BY seq");
    while (databases.executeStep())
        schemas.push_back({databases.getColumn(0).getString(), databases.getColumn(1).getString(), {}});
    // The engine searches temp before main for an unqualified table, so temp is moved to the
    // front.
    if (schemas.size() > 1 && schemas[1].name == "temp")
        std::swap(schemas[0], schemas[1]);
    for (Schema& s : schemas)
        if (s.name == "main")
            s.file = mainFile;
    for (Schema& s : schemas) {
        SQLite::Statement tables(connection,
                                 "SELECT name FROM " + quoteIdentifier(s.name) + ".sqlite_master WHERE type = 'table'");
        while (tables.executeStep())
            s.tables.push_back(tables.getColumn(0).getString());
    }
    return schemas;
}

struct Found {
    // Points into the vector schemasOf returned, so it is valid only while that vector lives
    // unchanged.
    const Schema* schema;
    std::string table;
};

// The table `name` as the engine finds it: in `schemaName`'s database where
// one is named, else in the first database that has it.
std::optional<Found> findTable(const std::vector<Schema>& schemas, std::string_view name,
                               std::string_view schemaName = {})
{
    for (const Schema& s : schemas) {
        if (!schemaName.empty() && !sameName(s.name, schemaName))
            continue;
        for (const std::string& table : s.tables)
            if (sameName(table, name))
                return Found{&s, table};
    }
    return std::nullopt;
}

// The tables `qualifier` names in a statement of `names`: a table,
// "schema.table", or an alias written after its table ("T q", "T AS q").
std::vector<Found> qualifiedBy(const std::vector<Schema>& schemas, const std::vector<std::string>& names,
                               std::string_view qualifier)
{
    // "schema.table" is looked up only in that schema. Example: "aux.Items" finds Items in aux or
    // nothing, with no fallback to other schemas.
    if (const auto dot = qualifier.find('.'); dot != std::string_view::npos) {
        if (auto found = findTable(schemas, qualifier.substr(dot + 1), qualifier.substr(0, dot)))
            return {*found};
        return {};
    }
    if (auto found = findTable(schemas, qualifier))
        return {*found};
    // An alias needs a word before it, hence the start at 1. For "Item_Tracking AS i" with
    // qualifier i, before skips AS and finds Item_Tracking; the first occurrence that follows a
    // table wins.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (!sameName(names[i], qualifier))
            continue;
        const std::size_t before = i >= 2 && sameName(names[i - 1], "AS") ? i - 2 : i - 1;
        if (auto found = findTable(schemas, names[before]))
            return {*found};
    }
    return {};
}

bool hasColumn(SQLite::Database& connection, const Found& found, std::string_view column)
{
    SQLite::Statement st(connection, "SELECT 1 FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE");
    st.bind(1, found.table);
    st.bind(2, found.schema->name);
    st.bind(3, std::string(column));
    return st.executeStep();
}

std::string after(std::string_view text, std::string_view marker)
{
    // Empty both when the marker is missing and when nothing follows it; missingColumn treats
    // either as no match.
    return text.starts_with(marker) ? std::string(text.substr(marker.size())) : std::string();
}

// "The database D has no column C in its table T", "... in its tables T or
// U", ", nor the database E in its table V" for a table of another file.
std::string missingWords(std::string_view column, const std::vector<TableAt>& tables)
{
    // Files are kept in first-seen order, and each file's tables are grouped into one clause.
    std::vector<std::string> files;
    for (const TableAt& t : tables)
        if (std::find(files.begin(), files.end(), t.file) == files.end())
            files.push_back(t.file);
    std::string text;
    for (const std::string& file : files) {
        std::vector<std::string> named;
        for (const TableAt& t : tables)
            if (t.file == file)
                named.push_back(t.table);
        std::string list = named.front();
        for (std::size_t i = 1; i < named.size(); ++i)
            list += (i + 1 == named.size() ? " or " : ", ") + named[i];
        const std::string in = (named.size() == 1 ? " in its table " : " in its tables ") + list;
        text += text.empty() ? "The database " + file + " has no column " + std::string(column) + in
                             : ", nor the database " + file + in;
    }
    return text + ": the data folder is of an older version of the program, or damaged.";
}

}  // namespace

std::optional<Error> missingColumn(std::string_view message, const TablesLacking& lacking)
{
    std::string qualifier, column;
    if (std::string named = after(message, "table "); !named.empty()) {
        // "table Item_Tracking has no column named Invoice_Number"
        const std::string_view marker = " has no column named ";
        const auto at = named.find(marker);
        if (at == std::string::npos)
            return std::nullopt;
        qualifier = named.substr(0, at);
        column = named.substr(at + marker.size());
    } else if (std::string reference = after(message, "no such column: "); !reference.empty()) {
        // "no such column: i.Invoice_Number", perhaps with advice after " - "
        reference = reference.substr(0, reference.find(" - "));
        // The last dot splits, so "main.T.C" gives qualifier "main.T" and column C; with no dot
        // the whole reference is the column and the qualifier stays empty.
        const auto dot = reference.rfind('.');
        if (dot != std::string::npos)
            qualifier = reference.substr(0, dot);
        column = reference.substr(dot == std::string::npos ? 0 : dot + 1);
    } else {
        return std::nullopt;
    }
    if (column.size() >= 2 && column.front() == '"' && column.back() == '"')
        column = column.substr(1, column.size() - 2);
    const std::vector<TableAt> tables = lacking(qualifier, column);
    // Without a lacking table the message is left to the caller as it is, so a column missing for
    // another reason keeps the engine's words.
    if (tables.empty())
        return std::nullopt;
    return Error(err::DatabaseError, missingWords(column, tables));
}

std::vector<TableAt> tablesLacking(SQLite::Database& connection, const std::string& mainFile, std::string_view sql,
                                   std::string_view qualifier, std::string_view column)
{
    std::vector<TableAt> lacking;
    try {
        const std::vector<Schema> schemas = schemasOf(connection, mainFile);
        const std::vector<std::string> names = namesIn(sql);
        // A qualifier that resolves to no table falls back to every table the statement names, as
        // does an empty one.
        std::vector<Found> tables = qualifier.empty() ? std::vector<Found>{} : qualifiedBy(schemas, names, qualifier);
        // Names include keywords, columns and aliases; only those matching a table in some schema
        // are kept, so the same table may be found more than once.
        if (tables.empty())
            for (const std::string& name : names)
                if (auto found = findTable(schemas, name))
                    tables.push_back(*found);
        for (const Found& f : tables) {
            const bool listed = std::any_of(lacking.begin(), lacking.end(), [&](const TableAt& t) {
                return t.table == f.table && t.file == f.schema->file;
            });
            // Duplicates are skipped before querying; tables without a file (temp) are never
            // checked or reported.
            if (!listed && !f.schema->file.empty() && !hasColumn(connection, f, column))
                lacking.push_back({f.table, f.schema->file});
        }
    } catch (const SQLite::Exception&) {
        // Any engine failure while reading the schema yields no tables, so missingColumn then
        // returns nullopt.
        return {};
    }
    return lacking;
}

}  // namespace platform
