#pragma once
// The staging database of the staged import (qb_import.db in the data
// folder): built complete when it is missing, its tables emptied when a
// validation starts.

#include <filesystem>
#include <string_view>

namespace platform {
class Database;
}

namespace fullupdate {

inline constexpr const char* kStagedSales = "QB_Import";
inline constexpr const char* kStagedStock = "QB_Inventory";

// Creates the database when there is none (built inside its file in one
// transaction: a file without tables counts as none) and adds a staging
// table an older file lacks.
void ensureStagingDatabase(const std::filesystem::path& file);

// clearEntries / clearEntriesI: every row of the table, and its mark of a
// posting, in one transaction.
void clearStaged(platform::Database& staging, std::string_view table);

// Whether the rows of a staged table were posted (since a validation last
// emptied it). `schema`: the name the staging database is attached under on
// the connection, or empty on its own connection.
bool stagedPosted(platform::Database& db, std::string_view table, std::string_view schema = {});
// Marks them posted, in the caller's posting transaction.
void markStagedPosted(platform::Database& db, std::string_view table, std::string_view schema = {});

}  // namespace fullupdate
