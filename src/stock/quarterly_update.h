#pragma once
// The quarterly update: the repair and compaction of the main database, then
// the quarter-end stock snapshot.

#include "platform/messages.h"

#include <filesystem>
#include <optional>

namespace stock {

// The name of the compaction copy of earlier releases in the data folder.
// The compaction makes no such file any more; one that stands there (not
// ours to remove) stops every compaction (3204).
inline constexpr const char* kCompactCopyName = "db1.db";

// Checks the main database's integrity and compacts it in place, through its
// journal (the database file is never missing nor replaced, and a failure at
// any step leaves it as it was). Returns the message that reports a failure,
// nothing when the database was compacted. Every connection to the database
// must be closed, this program's own included.
std::optional<platform::MessageRequest> compressData(const std::filesystem::path& dataPath,
                                                     const std::filesystem::path& mainDbPath);

// Inventory_Quarterly = Inventory_Onhand for every item, in one update.
// Returns the number of items.
int setQuarterlyInventory(const std::filesystem::path& mainDbPath);

}  // namespace stock
