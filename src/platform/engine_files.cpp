#include "platform/engine_files.h"

#include "platform/db_internal.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <sqlite3.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace platform::enginefiles {

namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

// The files the engine keeps beside a database, by the end of their names.
struct Companion {
    std::string_view suffix;
    const char* role;
};
constexpr Companion kCompanions[] = {{"-journal", "its journal"},
                                     {"-wal", "its write-ahead log"},
                                     {"-shm", "its shared memory"}};
constexpr const Companion* kJournal = &kCompanions[0];

// A database's name as the engine names it and the files beside it: its
// real name, links followed.
std::string realName(const fs::path& database)
{
    std::error_code ec;
    const fs::path real = fs::canonical(database, ec);
    return ec ? database.native() : real.native();
}

// The databases that connections of the program have open, by their real
// names, each with the count of connections that hold it.
struct Registry {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> open;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The file the engine keeps beside a database that the program has open
// that `name` is; none for any other name.
const Companion* companionOf(std::string_view name) noexcept
{
    for (const Companion& c : kCompanions) {
        if (!name.ends_with(c.suffix))
            continue;
        Registry& r = registry();
        const std::lock_guard lock(r.mutex);
        if (r.open.find(name.substr(0, name.size() - c.suffix.size())) != r.open.end())
            return &c;
    }
    return nullptr;
}

// Does the journal at `name` hold what its database must be rolled back
// to: its header's magic number written, as the engine writes it before it
// changes the database? One that this user may not read is taken to, as
// it may, unless it is empty.
bool holdsRollback(const std::string& name)
{
    static constexpr std::string_view magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return false;
    const std::optional<std::string> start = fileio::leadingBytes(name, magic.size());
    return !start || *start == magic;
}

// What the engine's last open or removal of a file on this thread met that
// the error following it should tell.
struct Trouble {
    enum class Kind {
        Refused,      // what stands at the name (reason: a LockFileFault)
        NotWritable,  // a journal this user may not write (the system's reason)
        NotOwnFile,   // a journal to roll back, with a second name, that could not be made a file of its own
        NotRemoved,   // a file the engine could not remove (the system's reason)
    };
    std::string name;
    std::error_code reason;
    Kind kind;
};
thread_local std::optional<Trouble> lastTrouble;

void keep(const char* name, const std::error_code& reason, Trouble::Kind kind) noexcept
{
    const int error = errno;
    try {
        lastTrouble = Trouble{name, reason, kind};
    } catch (...) {
        lastTrouble.reset();
    }
    errno = error;
}

// Before the engine opens a journal to roll back what it holds (to write,
// without making it), which it does with the database's exclusive lock
// held: one that has a second name is made a file of its own, so that the
// rollback is played from it and no other name's file is written or
// removed. Empty, or why it could not be made one.
std::error_code ownJournalToRollBack(const char* name) noexcept
{
    try {
        struct stat st {};
        if (::lstat(name, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2 || !holdsRollback(name))
            return {};
        return fileio::makeOwnFile(name);
    } catch (...) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
}

int engineOpen(const char* name, int flags, int mode) noexcept
{
    const Companion* companion = companionOf(name);
    const bool journal = companion == kJournal;
    const bool toWrite = (flags & O_ACCMODE) != O_RDONLY;
    if (journal && !toWrite && lastTrouble && lastTrouble->name == name &&
        (lastTrouble->kind == Trouble::Kind::NotWritable || lastTrouble->kind == Trouble::Kind::NotOwnFile)) {
        // The engine tries a journal it could not open to write again to
        // read only: of no use to it (it would fail writing it, or playing
        // it back), and refused with what the first open met.
        errno = EACCES;
        return -1;
    }
    if (journal && toWrite && (flags & O_CREAT) == 0) {
        if (const std::error_code reason = ownJournalToRollBack(name)) {
            keep(name, reason, Trouble::Kind::NotOwnFile);
            errno = EPERM;
            return -1;
        }
    }
    std::error_code reason;
    const int fd = fileio::openEngineFile(name, flags, static_cast<mode_t>(mode), companion != nullptr, reason);
    if (fd >= 0) {
        // The engine went past what an earlier open of the name met (it
        // took a journal whose first look was refused as it stood then).
        if (lastTrouble && lastTrouble->name == name)
            lastTrouble.reset();
        return fd;
    }
    const int error = errno;
    struct stat st {};
    if (fileio::isLockFileFault(reason))
        keep(name, reason, Trouble::Kind::Refused);
    else if (journal && toWrite && reason == std::errc::permission_denied && ::lstat(name, &st) == 0 &&
             S_ISREG(st.st_mode))
        keep(name, reason, Trouble::Kind::NotWritable);
    errno = error;
    return fd;
}

int engineUnlink(const char* name) noexcept
{
    const int removed = ::unlink(name);
    const int error = errno;
    // A file already gone is none the engine fails on.
    if (removed != 0 && error != ENOENT && companionOf(name))
        keep(name, std::error_code(error, std::generic_category()), Trouble::Kind::NotRemoved);
    errno = error;
    return removed;
}

int onStatement(unsigned, void*, void* statement, void* text) noexcept
{
    // The statement's own text where it starts for its caller; another (a
    // trigger's, or one run inside another statement) where it starts
    // within one, whose troubles are still to be told.
    if (text == sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        lastTrouble.reset();
    return 0;
}

// The database a file of the engine belongs to, as the caller named it
// where it is that database's, and the file's role beside it.
struct Belonging {
    std::string database;
    const char* role;
};

Belonging belonging(const fs::path& database, const std::string& name)
{
    const Companion* c = companionOf(name);
    const std::string file = c ? name.substr(0, name.size() - c->suffix.size()) : name;
    return {realName(database) == file ? pathToUtf8(database) : file, c ? c->role : "its file"};
}

const char* stateAt(Moment moment)
{
    return moment == Moment::Opening ? " is not opened: " : " cannot be read or written: ";
}

// "The database <database> is not opened: its journal <name>".
std::string named(const Belonging& b, const std::string& name, Moment moment)
{
    return "The database " + b.database + stateAt(moment) + b.role + " " + name;
}

// What follows once what stands in the way is gone.
std::string andAgain(Moment moment)
{
    return moment == Moment::Opening ? "the database opens again." : "the database can be used again.";
}

Error cannotBeUsed(const Belonging& b, const std::string& name, const std::string& why, Moment moment)
{
    return Error(err::PathFileAccess, named(b, name, moment) + " cannot be used (" + why +
                                          "). Remove what stands there, and " + andAgain(moment));
}

// The owner of what stands at a name; empty where nothing does.
std::string ownerOf(const std::string& name)
{
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 ? fileio::userName(st.st_uid) : std::string();
}

// The owner of the file at `name` where only they or the folder's owner
// (or root) may remove or replace it, and this user is none of them:
// another user's file in a sticky folder. None otherwise.
std::optional<std::string> keptForItsOwner(const std::string& name)
{
    const uid_t me = ::geteuid();
    struct stat folder {};
    struct stat file {};
    if (me == 0 || ::stat(fileio::folderOf(name).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0 ||
        folder.st_uid == me || ::lstat(name.c_str(), &file) != 0 || file.st_uid == me)
        return std::nullopt;
    return fileio::userName(file.st_uid);
}

// A journal left by a stopped run, which holds what the database must be
// rolled back to, that this user cannot roll back for `why`: never to be
// removed, it says what must be done (`then`) so that it is rolled back.
std::string notRolledBack(const Belonging& b, const std::string& name, const std::string& why, const std::string& then,
                          Moment moment)
{
    return named(b, name, moment) +
           ", left by a run that stopped half-way, holds what the database must be rolled back to, but " + why + ". " +
           then;
}

// The last words of a journal that `who` must roll back.
std::string mustOpen(const std::string& who)
{
    return who + " must open the database once, so that the journal is rolled back.";
}

// A journal to roll back with a second name that could not be made a file
// of its own: where the disk had no room for its copy, the room it needs;
// where its folder lets only a file's owner replace it, its owner or the
// folder's rolls it back; else one who may write the folder.
Error notMadeOwn(const Belonging& b, const std::string& name, const std::error_code& reason, Moment moment)
{
    const fs::path folder = fileio::folderOf(name);
    const std::string secondName = "it has another name besides this one, and ";
    if (reason == std::errc::no_space_on_device) {
        struct stat st {};
        const std::uintmax_t size = ::lstat(name.c_str(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
        return Error(dberr::DiskFull,
                     dbError(dberr::DiskFull).description() + " " +
                         notRolledBack(b, name,
                                       secondName +
                                           "the copy that makes it a file of its own needs free room about the "
                                           "journal's size (" +
                                           sizeText(size) + ") in the folder " + pathToUtf8(folder) + " (" +
                                           sizeText(freeRoom(folder)) + " free)",
                                       "Make room there and open the database again, so that the journal is rolled "
                                       "back.",
                                       moment));
    }
    const std::optional<std::string> owner = keptForItsOwner(name);
    const std::string who = owner ? "The user " + *owner + ", whose journal it is, or the folder's owner"
                                  : "A user who may write the folder " + pathToUtf8(folder);
    return Error(err::PathFileAccess,
                 notRolledBack(b, name,
                               secondName + "cannot be made a file of its own in the folder (" + reason.message() + ")",
                               mustOpen(who), moment));
}

// A journal this user may not write: named with its owner, and, where it
// holds a rollback, the owner is the one who must open the database. One
// without that this user may not remove either (another's in a sticky
// folder) goes with its owner's next change, or by the folder's owner.
Error notWritable(const Belonging& b, const std::string& name, Moment moment)
{
    const std::string owner = ownerOf(name);
    const std::string why = "it is " + owner + "'s, and this user may not write it";
    if (holdsRollback(name))
        return Error(err::PathFileAccess, notRolledBack(b, name, why, mustOpen("The user " + owner), moment));
    if (!keptForItsOwner(name))
        return cannotBeUsed(b, name, why, moment);
    return Error(err::PathFileAccess, named(b, name, moment) + " cannot be used (" + why + "). Only the user " + owner +
                                          " or the folder's owner may remove it: the user " + owner +
                                          "'s next change to the database removes it, or the folder's owner must "
                                          "remove it; then " +
                                          andAgain(moment));
}

// A file of the engine's beside a database that it could not remove, for
// the system's `reason`. A journal stays, and is rolled back again at every
// open until one who may remove it opens the database: another user's in
// a folder where only a file's owner (or the folder's) may remove a file
// is that user's; one in a folder this user may not write, one who may.
Error notRemoved(const Belonging& b, const std::string& name, const std::error_code& reason, Moment moment)
{
    const std::optional<std::string> user = reason == std::errc::operation_not_permitted ? keptForItsOwner(name)
                                                                                         : std::nullopt;
    if (user)
        return Error(dberr::DiskIo, named(b, name, moment) +
                                        ", left by a run that stopped half-way, belongs to the user " + *user +
                                        ", and only they or the folder's owner may remove it. The user " + *user +
                                        " must open the database once, so that the journal is rolled back and "
                                        "removed, or the folder's owner must remove it.");
    std::string text = named(b, name, moment) + " cannot be removed (" + reason.message() + ").";
    if (reason == std::errc::permission_denied)
        text += " A user who may write the folder " + pathToUtf8(fileio::folderOf(name)) +
                " must open the database once, so that the journal is rolled back and removed.";
    return Error(dberr::DiskIo, text);
}

// A database file that stands there but that this user may not read: the
// engine cannot open it, which it says as it says a missing file.
std::optional<Error> notReadable(const fs::path& database)
{
    struct stat st {};
    if (::stat(database.c_str(), &st) != 0 || ::access(database.c_str(), R_OK) == 0 || errno != EACCES)
        return std::nullopt;
    return Error(err::PermissionDenied, "The database " + pathToUtf8(database) +
                                            " cannot be opened: this user may not read it (the file is " +
                                            fileio::userName(st.st_uid) +
                                            "'s). Every user who works with the database needs to be able to read "
                                            "and write it.");
}

// The error of a trouble that an open met.
Error openTrouble(const Trouble& t, const fs::path& database, Moment moment)
{
    const Belonging b = belonging(database, t.name);
    switch (t.kind) {
    case Trouble::Kind::NotWritable: return notWritable(b, t.name, moment);
    case Trouble::Kind::NotOwnFile: return notMadeOwn(b, t.name, t.reason, moment);
    default: return cannotBeUsed(b, t.name, t.reason.message(), moment);
    }
}

}  // namespace

void install()
{
    static const bool installed = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        return vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall &&
               vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&engineOpen)) == SQLITE_OK &&
               vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&engineUnlink)) == SQLITE_OK;
    }();
    if (!installed)
        throw std::logic_error("the database engine's open and removal of its files cannot be replaced");
}

void forget() { lastTrouble.reset(); }

void forgetAtEachStatement(sqlite3* connection)
{
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &onStatement, nullptr);
}

OpenDatabases::~OpenDatabases()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    for (const std::string& name : names_) {
        const auto at = r.open.find(name);
        if (at != r.open.end() && --at->second == 0)
            r.open.erase(at);
    }
}

void OpenDatabases::add(const fs::path& database)
{
    std::string name = realName(database);
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    names_.reserve(names_.size() + 1);
    ++r.open[name];
    names_.push_back(std::move(name));
}

void prepareFilesBeside(const fs::path& database)
{
    // The engine keeps those files beside the database's real name.
    const std::string real = realName(database);
    for (const Companion& c : kCompanions) {
        const std::string name = real + std::string(c.suffix);
        // Copies a stop left while it was made a file of its own: made only
        // of a journal that holds a rollback and has a second name, and
        // looked for only beside such a one.
        struct stat st {};
        if (&c == kJournal && ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1 &&
            holdsRollback(name))
            removeTemporaryLeftovers(name);
        const std::error_code reason = fileio::companionFaultAt(name);
        const bool toRollBack = &c == kJournal &&
                                reason == fileio::make_error_code(fileio::LockFileFault::SecondName) &&
                                holdsRollback(name);
        if (reason && !toRollBack)
            throw cannotBeUsed({pathToUtf8(database), c.role}, name, reason.message(), Moment::Opening);
    }
}

Error translated(const SQLite::Exception& e, const fs::path& database, Moment moment)
{
    const std::optional<Trouble> found = std::exchange(lastTrouble, std::nullopt);
    const int code = e.getExtendedErrorCode();
    const bool removing = found && found->kind == Trouble::Kind::NotRemoved;
    if (found && !removing && ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_IOERR))
        return openTrouble(*found, database, moment);
    if (removing && code == SQLITE_IOERR_DELETE)
        return notRemoved(belonging(database, found->name), found->name, found->reason, moment);
    if ((code & 0xFF) == SQLITE_CANTOPEN)
        if (std::optional<Error> error = notReadable(database))
            return *error;
    return translate(e, pathToUtf8(database));
}

#else

void install() {}
void forget() {}
void forgetAtEachStatement(sqlite3*) {}
OpenDatabases::~OpenDatabases() = default;
void OpenDatabases::add(const fs::path&) {}
void prepareFilesBeside(const fs::path&) {}  // no FIFOs, links only for administrators, no journal copied

Error translated(const SQLite::Exception& e, const fs::path& database, Moment)
{
    return translate(e, pathToUtf8(database));
}

#endif

}  // namespace platform::enginefiles
