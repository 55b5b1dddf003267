#include "platform/use_lock.h"

#include "platform/file_io.h"
#include "platform/files.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

std::filesystem::path UseLock::lockFile(const std::filesystem::path& dbFile)
{
    auto p = dbFile;
    p += "-lock";
    return p;
}

Error UseLock::refusal(const std::filesystem::path& dbFile, const std::error_code& reason)
{
    const std::filesystem::path lock = lockFile(dbFile);
    return Error(fileio::fileSystemError(reason, lock).number(),
                 "The database " + pathToUtf8(dbFile) + " is not opened: its use lock " + pathToUtf8(lock) +
                     " cannot be taken (" + reason.message() +
                     "). Every user who works with the database needs to be able to open that file.");
}

#ifdef _WIN32

UseLock::Result UseLock::tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out,
                                    std::error_code*)
{
    // A new file takes the folder's permissions, which every user of the
    // folder shares: a file that cannot be opened means a folder that cannot
    // be written.
    HANDLE h = CreateFileW(lockFile(dbFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Result::Unavailable;
    OVERLAPPED ov{};
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == Kind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(h, flags, 0, 1, 0, &ov)) {
        CloseHandle(h);
        return Result::InUse;
    }
    out.reset(new UseLock);
    out->handle_ = h;
    return Result::Acquired;
}

UseLock::~UseLock()
{
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));  // releases the lock
}

void syncFile(const std::filesystem::path& file)
{
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (h != INVALID_HANDLE_VALUE) {
        if (!FlushFileBuffers(h))
            error = GetLastError();
        CloseHandle(h);
    }
    if (error != 0)
        throw fileio::fileSystemError(std::error_code(static_cast<int>(error), std::system_category()), file);
}

void keepAccess(const std::filesystem::path&, const std::filesystem::path&) {}  // the folder's permissions

void syncFolder(const std::filesystem::path&) {}  // MoveFileEx is durable enough on NTFS

#else

namespace {

// A lock that could not be taken for `error`: refused where this user can
// write the folder; unavailable where it cannot, as nothing it does can
// change the database there.
UseLock::Result notTaken(const std::filesystem::path& dbFile, int error, std::error_code* reason)
{
    if (reason)
        *reason = std::error_code(error, std::generic_category());
    const std::filesystem::path folder = dbFile.parent_path().empty() ? "." : dbFile.parent_path();
    const bool writable = error != EROFS && ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
    return writable ? UseLock::Result::Refused : UseLock::Result::Unavailable;
}

// The lock file takes the database's permissions and group, whatever the
// umask of the user who made it, so that every user who may write the
// database can take its lock; its owner keeps reading and writing it. Only
// the owner may change them: the user who made it now, or whose earlier
// open made it with the umask's permissions. Anyone else takes it as it is.
void shareLikeDatabase(int fd, const std::filesystem::path& dbFile)
{
    struct stat db {};
    struct stat lock {};
    if (::stat(dbFile.c_str(), &db) != 0 || ::fstat(fd, &lock) != 0 || lock.st_uid != ::geteuid())
        return;
    // Into a group this user belongs to (any group for root); where it
    // cannot, the permissions alone must do.
    [[maybe_unused]] const bool grouped = lock.st_gid == db.st_gid ||
                                          ::fchown(fd, static_cast<uid_t>(-1), db.st_gid) == 0;
    const mode_t wanted = (db.st_mode & 0666) | S_IRUSR | S_IWUSR;
    if ((lock.st_mode & 07777) != wanted)
        ::fchmod(fd, wanted);
}

}  // namespace

UseLock::Result UseLock::tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out,
                                    std::error_code* reason)
{
    // flock locks belong to the open file, not the process, so two
    // connections of one program conflict as two programs do; O_CLOEXEC keeps
    // started support programs from inheriting the lock.
    int fd = fileio::openLockFile(lockFile(dbFile));
    if (fd < 0)
        return notTaken(dbFile, errno, reason);
    shareLikeDatabase(fd, dbFile);
    int op = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, op) != 0) {
        int error = errno;
        if (error == EINTR)
            continue;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::InUse : notTaken(dbFile, error, reason);
    }
    out.reset(new UseLock);
    out->fd_ = fd;
    return Result::Acquired;
}

UseLock::~UseLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // releases the lock
}

void syncFile(const std::filesystem::path& file)
{
    // Through a handle that may write, as on Windows: a network share refuses
    // (or skips) the flush of a handle opened only for reading.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0)
            error = errno;
        ::close(fd);
    }
    if (error != 0)
        throw fileio::fileSystemError(std::error_code(error, std::generic_category()), file);
}

void keepAccess(const std::filesystem::path& original, const std::filesystem::path& replacement)
{
    struct stat st {};
    if (::stat(original.c_str(), &st) != 0)
        return;
    // The owner only root may give; the group, a user who belongs to it;
    // where neither can be given, the permissions alone must do.
    [[maybe_unused]] const bool owned = ::chown(replacement.c_str(), st.st_uid, st.st_gid) == 0 ||
                                        ::chown(replacement.c_str(), static_cast<uid_t>(-1), st.st_gid) == 0;
    ::chmod(replacement.c_str(), st.st_mode & 07777);
}

void syncFolder(const std::filesystem::path& folder)
{
    // Best effort: the new name is in place whatever this says, and some
    // file systems cannot sync a folder at all.
    const int fd = ::open((folder.empty() ? std::filesystem::path(".") : folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#endif

}  // namespace platform
