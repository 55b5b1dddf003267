#pragma once
// Inside the database layer only. A database file counts as in use while
// any Database has it open, in this program or another workstation's: each
// open connection holds a shared lock on a small companion file
// ("<file>-lock"), and compaction needs it exclusively: it runs only while
// no screen anywhere has the database open. SQLite's own locks cannot tell,
// because an idle connection holds none.
//
// Where several OS users share a data folder, every one of them who may
// open the database must be able to take its lock, whoever made it: the
// companion file gets the database's permissions and group, not its
// creator's umask, and, made by root, the database's owner too (an flock
// needs only read access). A user who can write the folder but cannot take
// the lock works not at all rather than unlocked (Refused); only a user who
// cannot write the folder (a reporting workstation with read rights) reads
// without the lock.

#include "platform/error.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {

class UseLock {
public:
    enum class Kind { Shared, Exclusive };
    enum class Result { Acquired, InUse, Unavailable, Refused };
    // Why a lock was Refused: the reason, and whether the file itself
    // opened (and the lock on it failed).
    struct Refusal {
        std::error_code reason;
        bool opened = false;
    };

    // Never waits. Unavailable: the companion file cannot be opened and
    // this user cannot write the folder (or the file system) either, so
    // nothing this user does can change the database. Refused: the folder
    // can be written but the companion file cannot be opened (or is no
    // regular file) or locked; `refusal` (when given) says why.
    static Result tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out,
                             Refusal* refusal = nullptr);
    // The error of a use lock Refused, naming the lock file and the reason.
    static Error refusal(const std::filesystem::path& dbFile, const Refusal& refusal);
    ~UseLock();
    UseLock(const UseLock&) = delete;
    UseLock& operator=(const UseLock&) = delete;

    static std::filesystem::path lockFile(const std::filesystem::path& dbFile);

private:
    UseLock() = default;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace platform
