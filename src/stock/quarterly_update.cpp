/*
 * Runs the two steps of the quarterly update on the main database. Compaction errors become a
 * message for the user instead of an exception. The quarter-end step copies each item's on-hand
 * quantity into Inventory_Quarterly.
 */
#include "stock/quarterly_update.h"

#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/error.h"

#include <string>

namespace stock {

namespace {

platform::MessageRequest compactFailure(const platform::Error& e)
{
    // Each known error number picks its own text and title; "\r\r" separates the summary from the
    // error's description.
    switch (e.number()) {
    case platform::err::DatabaseExists:
        return {std::string("Compact process could not proceed. File ") + kCompactCopyName + " already exists.",
                "Compact Database File ERROR: " + std::to_string(e.number())};
    case platform::err::DatabaseInUse:
        return {"This process requires exclusive use of the database and cannot be run at present.\r\r" +
                    e.description(),
                "Sharing violation - file in use"};
    default:
        return {"An error occurred during the compact process.\r\r" + e.description(),
                "Compact Database File ERROR: " + std::to_string(e.number())};
    }
}

}  // namespace

std::optional<platform::MessageRequest> compressData(const std::filesystem::path& dataPath,
                                                     const std::filesystem::path& mainDbPath)
{
    try {
        platform::compactDatabase(mainDbPath, dataPath / kCompactCopyName);
    } catch (const platform::Error& e) {
        return compactFailure(e);
    } catch (const std::exception& e) {
        // Exceptions other than platform::Error are turned into one by relayedError, so they reach
        // the same message choice.
        return compactFailure(platform::relayedError(e));
    }
    return std::nullopt;
}

int setQuarterlyInventory(const std::filesystem::path& mainDbPath)
{
    platform::Database db(mainDbPath);
    platform::Transaction tx(db);
    // exec returns the number of rows changed, and that is the item count returned.
    const int items = db.exec("UPDATE Inventory SET Inventory_Quarterly = Inventory_Onhand");
    tx.commit();
    return items;
}

}  // namespace stock
