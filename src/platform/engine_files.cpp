#include "platform/engine_files.h"

#include "platform/db_internal.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <cerrno>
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

const Companion* companionOf(std::string_view name)
{
    for (const Companion& c : kCompanions)
        if (name.ends_with(c.suffix))
            return &c;
    return nullptr;
}

// What the engine's last open of a file on this thread met that the error
// following it should tell.
struct Trouble {
    std::string name;
    std::error_code reason;
};
thread_local std::optional<Trouble> lastTrouble;

void keep(const char* name, const std::error_code& reason) noexcept
{
    const int error = errno;
    try {
        lastTrouble = Trouble{name, reason};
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
        keep(name, reason);
    return fd;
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
    const fs::path file = c ? name.substr(0, name.size() - c->suffix.size()) : name;
    std::error_code ec;
    const fs::path real = fs::canonical(database, ec);
    const bool given = (ec ? database : real) == file;
    return {given ? pathToUtf8(database) : pathToUtf8(file), c ? c->role : "its file"};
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

}  // namespace

void install()
{
    static const bool installed = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        return vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall &&
               vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&engineOpen)) == SQLITE_OK;
    }();
    if (!installed)
        throw std::logic_error("the database engine's open of its files cannot be replaced");
}

void forget() { lastTrouble.reset(); }

void requireOwnFiles(const fs::path& database)
{
    // The engine keeps those files beside the database's real name, links
    // followed.
    std::error_code ec;
    const fs::path real = fs::canonical(database, ec);
    for (const Companion& c : kCompanions) {
        const fs::path name = (ec ? database : real).native() + std::string(c.suffix);
        if (const std::error_code reason = fileio::companionFaultAt(name))
            throw cannotBeUsed({pathToUtf8(database), c.role}, pathToUtf8(name), reason, Moment::Opening);
    }
}

Error translated(const SQLite::Exception& e, const fs::path& database, Moment moment)
{
    const std::optional<Trouble> found = std::exchange(lastTrouble, std::nullopt);
    const int code = e.getExtendedErrorCode();
    if (found && ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_IOERR))
        return cannotBeUsed(belonging(database, found->name), found->name, found->reason, moment);
    return translate(e, pathToUtf8(database));
}

#else

void install() {}
void forget() {}
void requireOwnFiles(const fs::path&) {}  // no FIFOs, and links only for administrators

Error translated(const SQLite::Exception& e, const fs::path& database, Moment)
{
    return translate(e, pathToUtf8(database));
}

#endif

}  // namespace platform::enginefiles
