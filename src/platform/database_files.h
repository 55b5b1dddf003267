#pragma once
// Whole database files: a new one built in one transaction, and the
// compaction of one that nobody has open. Both work inside the file itself,
// through the engine's journal, so the file keeps its owner, group,
// permissions and access list, whatever the user and the file system.

#include "platform/database.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A new database at `file`, built by `build` inside one transaction: a
// program stopped at any moment leaves a file without tables there (which
// is no database, and the next build uses it) or the whole database, never
// a part. Where no file stands, an empty one is made first; an empty file,
// or a database without tables, is built in as it stands. Error 3204 when
// `file` holds a database already (also one that another workstation built
// meanwhile). Leftovers of an earlier release's builds under a temporary
// name beside it ("~wsdist.db.<8 hex digits>.tmp") go first.
void buildDatabase(const std::filesystem::path& file, const std::function<void(Database&)>& build);

// Does the file hold at least one table? False when there is no file, or
// it is empty or a database without tables (a build that never finished);
// an error when it is no database at all.
bool holdsTables(const std::filesystem::path& file);

// Repair and compaction of a database file that nobody has open: checks its
// integrity (error 3049 when damaged), then compacts it in place through
// its journal, so the database is never missing nor replaced: a failure or
// a stop at any step leaves it as it was (rolled back at the next open) or
// compacted. Error 3204 when a file stands at `copy` (the copy file of
// earlier compactions, "db1.db" in the data folder: not ours to remove);
// error 3356 when the database is open in this or another program. Copies
// an earlier release's interrupted compaction left under a temporary name
// of `copy` ("~db1.db.<8 hex digits>.tmp", with their journals) are
// removed. A file system failure is reported as itself; a full disk (3026)
// says which folder lacks room and about how much the compaction needs
// (notEnoughRoom).
void compactDatabase(const std::filesystem::path& file, const std::filesystem::path& copy);

// Where a compaction needs free room, about the size of the database: the
// database's own folder, for its journal; and, when the database is larger
// than the cache the compaction works in, the engine's temporary folder, for
// the compacted copy it builds there.
struct CompactionRoom {
    struct Place {
        std::string role;  // "the data folder", "the temporary folder"
        std::filesystem::path folder;
        std::uintmax_t freeBytes = 0;
    };
    std::uintmax_t neededBytes = 0;
    std::vector<Place> places;
};
// The description of a compaction that ran out of room: the places that
// have less than it needs (all of them when none does now).
std::string notEnoughRoom(const std::filesystem::path& file, const CompactionRoom& room);
// The engine's temporary folder, found as the engine finds it.
std::filesystem::path engineTemporaryFolder();

}  // namespace platform
