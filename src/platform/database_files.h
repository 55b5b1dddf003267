#pragma once
// Whole database files: a new one built under a temporary name and renamed
// into place, and the compaction of one that nobody has open.

#include "platform/database.h"

#include <filesystem>
#include <functional>

namespace platform {

// A new database at `file`, built complete by `build` under a temporary name
// beside it (temporaryName) and then renamed into place: a program stopped
// at any moment leaves no database there or a whole one, never a part.
// Leftovers of that name pattern from a stopped build go first. Error 3204
// when `file` holds a database already; a file without tables is none and
// is replaced, its permissions, owner and group kept (prepareReplacement:
// where they cannot be given, the build stops and the file stays).
void buildDatabase(const std::filesystem::path& file, const std::function<void(Database&)>& build);

// Does the file hold at least one table? False when there is no file, or
// it is empty or a database without tables (a build that never finished);
// an error when it is no database at all.
bool holdsTables(const std::filesystem::path& file);

// Repair and compaction of a database file that nobody has open: checks its
// integrity (error 3049 when damaged), writes a compacted copy under a
// temporary name of its own beside `copy` ("~db1.db.<8 hex digits>.tmp"),
// and moves the copy over the original in one rename, so the database is
// never missing: a failure at any step leaves the original in place and
// removes the copy and its journal. The copies of that naming that an
// interrupted compaction left, with their journals
// ("~db1.db.<8 hex digits>.tmp-journal"), are removed first; a file at
// `copy` itself is not ours: error 3204. The compacted database keeps the
// original's owner, group and permissions, so that every user keeps the
// access they had; where this user cannot give them (nor as wide an access
// to each user), the compaction stops with the reason before the rename
// (prepareReplacement).
// Error 3356 when the database is open in this or another program; a file
// system failure is reported as itself (fileio::fileSystemError).
void compactDatabase(const std::filesystem::path& file, const std::filesystem::path& copy);

}  // namespace platform
