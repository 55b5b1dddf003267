#include "platform/database_files.h"

#include "platform/db_internal.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/use_lock.h"
#include "platform/work_cache.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// --- New databases ----------------------------------------------------------

namespace {

// The companion files SQLite and the use lock keep beside a database: its
// name and one of these.
constexpr const char* kCompanions[] = {"-journal", "-lock"};

void removeWithCompanions(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::remove(file, ec);
    for (const char* suffix : kCompanions)
        std::filesystem::remove(std::filesystem::path(file.native() + std::filesystem::path(suffix).native()), ec);
}

// Removes what a build or a compaction writing under a temporary name of
// `target`'s (see temporaryName) left when it was stopped: those files and
// their companions, also a companion whose database is already gone (a copy
// killed while its journal was open). Called only while no one else can be
// writing under those names: a build before it takes its name, a
// compaction while it holds the database exclusively.
void removeLeftovers(const std::filesystem::path& target)
{
    const std::string name = pathToUtf8(target.filename());
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::vector<std::filesystem::path> leftovers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string entryName = pathToUtf8(entry.path().filename());
        std::string_view base = entryName;
        for (const std::string_view suffix : kCompanions)
            if (base.ends_with(suffix))
                base.remove_suffix(suffix.size());
        if (isTemporaryNameOf(std::string(base), name))
            leftovers.push_back(entry.path());
    }
    for (const auto& file : leftovers)
        std::filesystem::remove(file, ec);
}

}  // namespace

bool holdsTables(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    if (std::filesystem::file_size(file, ec) == 0 && !ec)
        return false;
    Database db(file, Database::Mode::ReadOnly);
    return db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").toInt32() > 0;
}

void buildDatabase(const std::filesystem::path& file, const std::function<void(Database&)>& build)
{
    if (holdsTables(file))
        throw dbError(err::DatabaseExists);
    removeLeftovers(file);
    std::filesystem::path temp;
    for (int attempt = 0; attempt < 100 && temp.empty(); ++attempt) {
        temp = temporaryName(file);
        std::error_code ec;
        if (std::filesystem::exists(temp, ec))
            temp.clear();
    }
    try {
        {
            Database db(temp, Database::Mode::Create);
            build(db);
        }
        // An empty file it replaces leaves every user the access they had.
        prepareReplacement(file, temp);
        // A file without tables stands in the way: the new database replaces it.
        renameFile(temp, file, !holdsTables(file));
        syncFolder(file.parent_path());
    } catch (...) {
        removeWithCompanions(temp);
        throw;
    }
    removeWithCompanions(temp);
}

// --- Compaction -------------------------------------------------------------

void compactDatabase(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    std::error_code ec;
    if (std::filesystem::exists(copy, ec))
        throw dbError(err::DatabaseExists);
    if (!std::filesystem::exists(file, ec))
        throw dbError(dberr::CouldNotFindFile, pathToUtf8(file));

    std::unique_ptr<UseLock> exclusive;
    UseLock::Refusal reason;
    switch (UseLock::tryAcquire(file, UseLock::Kind::Exclusive, exclusive, &reason)) {
    case UseLock::Result::Acquired: break;
    case UseLock::Result::InUse: throw Error(err::DatabaseInUse);
    case UseLock::Result::Refused: throw UseLock::refusal(file, reason);
    case UseLock::Result::Unavailable:
        throw Error(err::PathFileAccess);
    }

    // The database is held exclusively, so no other compaction of it is
    // writing a copy now: every copy of our naming is a leftover.
    removeLeftovers(copy);
    const std::filesystem::path work = temporaryName(copy);
    // Anything at `work` from here on is ours, and goes on failure.
    try {
        {
            Database db(file, Database::Mode::ReadWrite, Database::Unlocked{});
            const WorkCache cache(db);
            if (!db.integrityCheck().empty())
                throw dbError(dberr::NotADatabase, pathToUtf8(file));
            db.exec("VACUUM INTO ?", {Value(pathToUtf8(work))});
        }
        {
            Database check(work, Database::Mode::ReadOnly, Database::Unlocked{});
            if (!check.integrityCheck().empty())
                throw dbError(dberr::NotADatabase, pathToUtf8(work));
        }
        // Every user keeps the access to the database they had.
        prepareReplacement(file, work);
        std::filesystem::rename(work, file);
        syncFolder(file.parent_path());
    } catch (const std::filesystem::filesystem_error& e) {
        // The database is held exclusively here, so this is no sharing
        // violation: the file system's own reason is the message.
        removeWithCompanions(work);
        throw fileio::fileSystemError(e.code(), file);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

}  // namespace platform
