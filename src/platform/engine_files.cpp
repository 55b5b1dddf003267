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
#include <pwd.h>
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

// What the engine's last open or removal of a file on this thread met that
// the error following it should tell.
struct Trouble {
    std::string name;
    std::error_code reason;
    bool removing = false;
};
thread_local std::optional<Trouble> lastTrouble;

void keep(const char* name, const std::error_code& reason, bool removing) noexcept
{
    const int error = errno;
    try {
        lastTrouble = Trouble{name, reason, removing};
    } catch (...) {
        lastTrouble.reset();
    }
    errno = error;
}

int engineOpen(const char* name, int flags, int mode) noexcept
{
    std::error_code reason;
    const int fd = fileio::openEngineFile(name, flags, static_cast<mode_t>(mode), companionOf(name) != nullptr, reason);
    if (fd < 0 && fileio::isLockFileFault(reason))
        keep(name, reason, false);
    return fd;
}

int engineUnlink(const char* name) noexcept
{
    const int removed = ::unlink(name);
    if (removed != 0 && errno == EPERM)  // another's file in a sticky folder
        keep(name, std::error_code(errno, std::generic_category()), true);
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

Error cannotBeUsed(const Belonging& b, const std::string& name, const std::error_code& reason, Moment moment)
{
    return Error(err::PathFileAccess, "The database " + b.database + stateAt(moment) + b.role + " " + name +
                                          " cannot be used (" + reason.message() +
                                          "). Remove what stands there, and the database " +
                                          (moment == Moment::Opening ? "opens again." : "can be used again."));
}

// The user name of an id, or the id where it has none.
std::string userName(uid_t id)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(id, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(id);
}

// A journal that the engine rolled back but may not remove, as it is
// another user's in a folder where only a file's owner (or the folder's)
// may remove a file: it stays, and is rolled back again at every open,
// until its owner's own open removes it.
std::optional<Error> othersJournal(const Belonging& b, const std::string& name, Moment moment)
{
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || st.st_uid == ::geteuid())
        return std::nullopt;
    const std::string user = userName(st.st_uid);
    return Error(dberr::DiskIo, "The database " + b.database + stateAt(moment) + b.role + " " + name +
                                    ", left by a run that stopped half-way, belongs to the user " + user +
                                    ", and only they or the folder's owner may remove it. The user " + user +
                                    " must open the database once, so that the journal is rolled back and "
                                    "removed, or the folder's owner must remove it.");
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
                                            userName(st.st_uid) +
                                            "'s). Every user who works with the database needs to be able to read "
                                            "and write it.");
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

void requireOwnFiles(const fs::path& database)
{
    // The engine keeps those files beside the database's real name.
    const std::string real = realName(database);
    for (const Companion& c : kCompanions) {
        const std::string name = real + std::string(c.suffix);
        if (const std::error_code reason = fileio::companionFaultAt(name))
            throw cannotBeUsed({pathToUtf8(database), c.role}, name, reason, Moment::Opening);
    }
}

Error translated(const SQLite::Exception& e, const fs::path& database, Moment moment)
{
    const std::optional<Trouble> found = std::exchange(lastTrouble, std::nullopt);
    const int code = e.getExtendedErrorCode();
    if (found && !found->removing && ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_IOERR))
        return cannotBeUsed(belonging(database, found->name), found->name, found->reason, moment);
    if (found && found->removing && code == SQLITE_IOERR_DELETE)
        if (std::optional<Error> error = othersJournal(belonging(database, found->name), found->name, moment))
            return *error;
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
void requireOwnFiles(const fs::path&) {}  // no FIFOs, and links only for administrators

Error translated(const SQLite::Exception& e, const fs::path& database, Moment)
{
    return translate(e, pathToUtf8(database));
}

#endif

}  // namespace platform::enginefiles
