#include "platform/database_files.h"

#include "platform/db_internal.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/use_lock.h"
#include "platform/work_cache.h"

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The companion files SQLite and the use lock keep beside a database: its
// name and one of these.
constexpr const char* kCompanions[] = {"-journal", "-lock"};

// Removes the files an earlier release of the program wrote under a
// temporary name of `target`'s (see temporaryName) and left when it was
// stopped: a copy being compacted or a database being built, with their
// companions, also a companion whose database is already gone. Nothing
// writes under those names any more, so whatever matches is a leftover.
void removeLeftovers(const std::filesystem::path& target)
{
    const std::string name = pathToUtf8(target.filename());
    const std::filesystem::path folder = fileio::folderOf(target);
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

// Makes an empty file at `file` where no file stands, read and write for
// whom the umask (or the folder's default access list) lets have it, as
// every other file of the program, and puts its name on the disk; false
// where something stands there already. Never follows a link at the name.
bool createEmptyFile(const std::filesystem::path& file)
{
#ifdef _WIN32
    std::FILE* f = fileio::open(file, "wbx");
    if (!f) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            return false;
        throw fileio::fileSystemError(std::error_code(errno, std::generic_category()), file);
    }
    std::fclose(f);
    return true;
#else
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw fileio::fileSystemError(std::error_code(errno, std::generic_category()), file);
    }
    ::close(fd);
    // Best effort: the name is in place whatever this says, and some file
    // systems cannot sync a folder at all.
    const std::filesystem::path folder = fileio::folderOf(file);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
#endif
}

}  // namespace

// --- New databases ----------------------------------------------------------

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
    createEmptyFile(file);
    Database db(file);
    // The write lock first: a workstation that was building the same file
    // meanwhile has finished, and its tables are seen.
    Transaction tx(db);
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").toInt32() > 0)
        throw dbError(err::DatabaseExists);
    build(db);
    tx.commit();
}

// --- Compaction -------------------------------------------------------------

namespace {

// The page cache of the connection, in bytes.
std::uintmax_t cacheBytes(Database& db)
{
    // A negative cache_size counts KiB, a positive one pages.
    const std::int64_t size = db.scalar("PRAGMA cache_size").toInt64();
    const std::int64_t bytes = size < 0 ? -size * 1024 : size * db.scalar("PRAGMA page_size").toInt64();
    return static_cast<std::uintmax_t>(bytes);
}

// Where the compaction of `file` by `db` needs room.
CompactionRoom roomFor(const std::filesystem::path& file, Database& db)
{
    std::error_code ec;
    CompactionRoom room;
    room.neededBytes = std::filesystem::file_size(file, ec);
    if (ec)
        room.neededBytes = 0;
    // The journal is kept beside the database's real name.
    std::filesystem::path real = std::filesystem::canonical(file, ec);
    const std::filesystem::path folder = fileio::folderOf(ec ? file : real);
    room.places.push_back({"the data folder", folder, freeRoom(folder)});
    // The engine builds the compacted copy in a temporary database with
    // the same cache, which spills to its temporary folder.
    if (room.neededBytes > cacheBytes(db)) {
        const std::filesystem::path temporary = engineTemporaryFolder();
        room.places.push_back({"the temporary folder", temporary, freeRoom(temporary)});
    }
    return room;
}

// The compaction of `file` refused because the database cannot be written
// here: error `number`, naming the database and why.
Error cannotCompactHere(int number, const std::filesystem::path& file)
{
    std::string why = "this user may not write it or its folder";
#ifndef _WIN32
    const std::filesystem::path folder = fileio::folderOf(file);
    struct statvfs mounted {};
    if (::statvfs(folder.c_str(), &mounted) == 0 && (mounted.f_flag & ST_RDONLY))
        why = "it is on a read-only mount, where it cannot be written";
    else if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        why = "this user may not write it";
    else
        why = "this user may not write its folder " + pathToUtf8(folder) + ", where the compaction keeps its journal";
#endif
    return Error(number, "The database " + pathToUtf8(file) + " cannot be compacted: " + why + ".");
}

}  // namespace

void compactDatabase(const std::filesystem::path& file, const std::filesystem::path& copy)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec)))
        throw dbError(err::DatabaseExists);
    if (!std::filesystem::exists(file, ec))
        throw dbError(dberr::CouldNotFindFile, pathToUtf8(file));

    std::unique_ptr<UseLock> exclusive;
    UseLock::Refusal reason;
    switch (UseLock::tryAcquire(file, UseLock::Kind::Exclusive, exclusive, &reason)) {
    case UseLock::Result::Acquired: break;
    case UseLock::Result::InUse:
        throw Error(err::DatabaseInUse,
                    "The database " + pathToUtf8(file) +
                        " is open on another workstation, or in another screen of this one. The compaction can be "
                        "run once every screen that has the database open there has been closed.");
    case UseLock::Result::Refused: throw UseLock::refusal(file, reason);
    // This user can neither open the use lock nor write the folder.
    case UseLock::Result::Unavailable: throw cannotCompactHere(err::PathFileAccess, file);
    }

    // The database is held exclusively, so no other compaction of it runs
    // now.
    removeLeftovers(copy);
    Database db(file, Database::Mode::ReadWrite, Database::Unlocked{});
    const WorkCache cache(db);
    if (!db.integrityCheck().empty())
        throw dbError(dberr::NotADatabase, pathToUtf8(file));
    // In place, through the database's own journal: a failure or a stop at
    // any point leaves the file as it was (the journal rolls it back at the
    // next open) or compacted, and the file keeps its owner, group,
    // permissions and access list, as nothing replaces it.
    try {
        db.exec("VACUUM");
    } catch (const Error& e) {
        if (e.number() == dberr::ReadOnly)
            throw cannotCompactHere(e.number(), file);
        if (e.number() != dberr::DiskFull)
            throw;
        throw Error(e.number(), notEnoughRoom(file, roomFor(file, db)));
    }
}

std::filesystem::path engineTemporaryFolder()
{
#ifdef _WIN32
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec);
#else
    // The engine's order: its own setting, SQLITE_TMPDIR, TMPDIR, then the
    // usual folders; the first that is a folder this user may write.
    const char* candidates[] = {
        sqlite3_temp_directory, std::getenv("SQLITE_TMPDIR"), std::getenv("TMPDIR"), "/var/tmp", "/usr/tmp", "/tmp"};
    for (const char* candidate : candidates) {
        std::error_code ec;
        if (candidate && *candidate && std::filesystem::is_directory(candidate, ec) &&
            ::access(candidate, W_OK | X_OK) == 0)
            return candidate;
    }
    return ".";
#endif
}

std::string notEnoughRoom(const std::filesystem::path& file, const CompactionRoom& room)
{
    std::vector<const CompactionRoom::Place*> short_;
    for (const auto& place : room.places)
        if (place.freeBytes < room.neededBytes)
            short_.push_back(&place);
    if (short_.empty())
        for (const auto& place : room.places)
            short_.push_back(&place);
    std::string text = dbError(dberr::DiskFull).description() + " The compaction of " + pathToUtf8(file) +
                       " needs free room about the size of the database (" + sizeText(room.neededBytes) + ") in ";
    for (std::size_t i = 0; i < short_.size(); ++i) {
        if (i > 0)
            text += i + 1 == short_.size() ? " and in " : ", in ";
        text += short_[i]->role + " " + pathToUtf8(short_[i]->folder) + " (" + sizeText(short_[i]->freeBytes) +
                " free)";
    }
    return text + ". The database is as it was: make room there and run the compaction again.";
}

}  // namespace platform
