#pragma once
// Inside the database layer only. A database file counts as in use while
// any Database has it open, in this program or another workstation's: each
// open connection holds a shared lock on a small companion file
// ("<file>-lock"), and compaction needs it exclusively. SQLite's own locks
// cannot tell, because an idle connection holds none, and replacing a file
// under an idle connection would send its later writes into the old file.
//
// Where several OS users share a data folder, every one of them who may
// write the database must be able to take its lock: the companion file gets
// the database's permissions (and group), not its creator's umask. A user
// who can write the folder but cannot take the lock works not at all rather
// than unlocked (Refused); only a user who cannot write the folder (a
// reporting workstation with read rights) reads without the lock.

#include "platform/error.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {

class UseLock {
public:
    enum class Kind { Shared, Exclusive };
    enum class Result { Acquired, InUse, Unavailable, Refused };

    // Never waits. Unavailable: the companion file cannot be opened and
    // this user cannot write the folder (or the file system) either, so
    // nothing this user does can change the database. Refused: the folder
    // can be written but the companion file cannot be opened or locked;
    // `reason` (when given) says why.
    static Result tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out,
                             std::error_code* reason = nullptr);
    // The error of a use lock Refused for `reason`, naming the lock file.
    static Error refusal(const std::filesystem::path& dbFile, const std::error_code& reason);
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

// Forces a file's contents to the disk, or throws the file system's error
// naming the file (a file that cannot be opened, a failed flush): a copy
// that did not reach the disk must not replace anything.
void syncFile(const std::filesystem::path& file);
// Gives `replacement` the permissions of `original`, and its owner and
// group as far as this user may give them, so that a file renamed over
// `original` leaves every user the access they had. As far as the file
// system allows; never fails.
void keepAccess(const std::filesystem::path& original, const std::filesystem::path& replacement);
// Forces a folder's entries (a rename just made) to the disk, as far as the
// file system can; never fails.
void syncFolder(const std::filesystem::path& folder);

}  // namespace platform
