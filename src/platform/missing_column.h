#pragma once
// Inside the database layer only. A column that a statement needs and its
// table lacks, as a data folder of an older version of the program (or a
// damaged one) has it: the engine names only the column, or the column and
// a table (or an alias of one); the system names the database, the table
// and the column, and says why.

#include "platform/error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}  // namespace SQLite

namespace platform {

// A table, and the file of the database that holds it.
struct TableAt {
    std::string table;
    std::string file;
};

// The tables of a failed statement that lack `column`: the one `qualifier`
// names (a table, "schema.table", or an alias of a table) where it names
// one, else every table the statement names.
using TablesLacking = std::function<std::vector<TableAt>(std::string_view qualifier, std::string_view column)>;

// The engine's message of a missing column ("table T has no column named C",
// "no such column: C", "no such column: q.C") as error 3000 in the system's
// own words; nullopt for any other message, or where `lacking` finds no
// table of a database file that lacks it.
std::optional<Error> missingColumn(std::string_view message, const TablesLacking& lacking);

// On `connection`, whose main database is `mainFile` (as the caller named
// it): the tables that `sql` names that lack `column`, chosen by
// `qualifier` as TablesLacking says, each as the engine finds a table by
// its name (a temporary table first, then the main database's, then the
// attached ones'). Tables of no file (temporary ones) are left out. Empty
// where the tables cannot be read.
std::vector<TableAt> tablesLacking(SQLite::Database& connection, const std::string& mainFile, std::string_view sql,
                                   std::string_view qualifier, std::string_view column);

}  // namespace platform
