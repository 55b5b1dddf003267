/*
 * Keeps the staging database's tables present, and records for each staged table whether its rows
 * were posted since the last clear, as one mark row per table in QB_Posted. clearStaged removes
 * the rows and the mark together. markStagedPosted adds the mark inside the caller's transaction,
 * and stagedPosted reads it, either on a connection opened on the staging file or through the name
 * that file is attached under.
 */
#include "import/fullupdate/staging_db.h"

#include "platform/database.h"
#include "platform/database_files.h"
#include "schema/create.h"

namespace fullupdate {

void ensureStagingDatabase(const std::filesystem::path& file)
{
    // A file without tables is built whole; otherwise only the missing staging tables are added,
    // and the existing ones are left unchanged.
    if (!platform::holdsTables(file)) {
        schema::createDatabase(file, schema::DatabaseKind::Staging);
        return;
    }
    platform::Database db(file);
    for (const auto& table : schema::catalog().tables(schema::DatabaseKind::Staging))
        if (!schema::tableExists(db, table.name))
            schema::createTable(db, table);
}

namespace {

constexpr const char* kPosted = "QB_Posted";

// Any name other than kStagedSales maps to kStagedStock, so only these two tables are ever touched
// or marked.
const char* stagedTable(std::string_view table) { return table == kStagedSales ? kStagedSales : kStagedStock; }

std::string postedTable(std::string_view schema)
{
    // With schema "stg" this gives "stg.QB_Posted"; an empty schema gives the bare name.
    return schema.empty() ? std::string(kPosted) : std::string(schema) + "." + kPosted;
}

}  // namespace

void clearStaged(platform::Database& staging, std::string_view table)
{
    platform::Transaction tx(staging);
    staging.exec(std::string("DELETE FROM ") + stagedTable(table));
    // Uses bare table names, so `staging` must be a connection opened on the staging file itself;
    // the mark goes in the same transaction, so a cleared table is never left marked posted.
    staging.exec("DELETE FROM " + postedTable({}) + " WHERE Staged_Table = ?", {std::string(stagedTable(table))});
    tx.commit();
}

bool stagedPosted(platform::Database& db, std::string_view table, std::string_view schema)
{
    return db.scalar("SELECT COUNT(*) FROM " + postedTable(schema) + " WHERE Staged_Table = ?",
                     {std::string(stagedTable(table))})
               .toInt64() != 0;
}

void markStagedPosted(platform::Database& db, std::string_view table, std::string_view schema)
{
    // Inserts only when no mark exists, so each table keeps at most one mark row however often it
    // is marked.
    if (!stagedPosted(db, table, schema))
        db.exec("INSERT INTO " + postedTable(schema) + " (Staged_Table) VALUES (?)", {std::string(stagedTable(table))});
}

}  // namespace fullupdate
