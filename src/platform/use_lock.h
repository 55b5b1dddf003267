#pragma once
// Inside the database layer only. A database file counts as in use while
// any Database has it open, in this program or another workstation's: each
// open connection holds a shared lock on a small companion file
// ("<file>-lock"), and compaction needs it exclusively. SQLite's own locks
// cannot tell, because an idle connection holds none, and replacing a file
// under an idle connection would send its later writes into the old file.

#include <filesystem>
#include <memory>

namespace platform {

class UseLock {
public:
    enum class Kind { Shared, Exclusive };
    enum class Result { Acquired, InUse, Unavailable };

    // Never waits. Unavailable: the companion file cannot be opened (a
    // read-only folder).
    static Result tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out);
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
// Forces a folder's entries (a rename just made) to the disk, as far as the
// file system can; never fails.
void syncFolder(const std::filesystem::path& folder);

}  // namespace platform
