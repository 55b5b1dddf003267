#include "platform/use_lock.h"

#include "platform/file_io.h"
#include "platform/files.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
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

Error UseLock::refusal(const std::filesystem::path& dbFile, const Refusal& refusal)
{
    const std::filesystem::path lock = lockFile(dbFile);
    std::string text = "The database " + pathToUtf8(dbFile) + " is not opened: its use lock " + pathToUtf8(lock) +
                       " cannot be taken (" + refusal.reason.message() + "). ";
    if (refusal.opened)
        text += "The file opened, but the file system refused to lock it: the data folder must be on a file "
                "system that takes file locks.";
#ifndef _WIN32
    else if (fileio::isLockFileFault(refusal.reason))
        text += "Only a regular file is taken as a use lock: remove what stands at that name, and the next "
                "workstation that opens the database makes the file afresh.";
#endif
    else
        text += "Every user who works with the database needs to be able to open that file.";
    return Error(fileio::fileSystemError(refusal.reason, lock).number(), text);
}

#ifdef _WIN32

UseLock::Result UseLock::tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out,
                                    Refusal*)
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

#else

namespace {

// A lock that could not be taken: refused where this user can write the
// folder; unavailable where it cannot, as nothing it does can change the
// database there.
UseLock::Result notTaken(const std::filesystem::path& dbFile, UseLock::Refusal why, UseLock::Refusal* refusal)
{
    if (refusal)
        *refusal = why;
    return fileio::lockFolderWritable(dbFile, why.reason) ? UseLock::Result::Refused : UseLock::Result::Unavailable;
}

// The lock file takes the database's permissions and group, whatever the
// umask of the user who made it, so that every user who may open the
// database can take its lock. Only the lock's owner may change them, and
// only of the lock itself: a regular file with no other name (a second
// name may be another user's file, linked there). Root gives it the
// database's owner too; a lock that another user owns keeps theirs, and is
// then readable for every user, so that the database's owner reaches it
// whatever groups they are in (a lock holds nothing, and the flock needs
// nothing more than to read it). Anyone else takes the lock as it is.
void shareLikeDatabase(int fd, const std::filesystem::path& dbFile)
{
    struct stat db {};
    struct stat lock {};
    if (::stat(dbFile.c_str(), &db) != 0 || ::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode) || lock.st_nlink != 1 ||
        lock.st_uid != ::geteuid())
        return;
    uid_t owner = lock.st_uid;
    if (::geteuid() == 0 && (lock.st_uid != db.st_uid || lock.st_gid != db.st_gid) &&
        ::fchown(fd, db.st_uid, db.st_gid) == 0)
        owner = db.st_uid;
    else if (lock.st_gid != db.st_gid) {
        // Into a group this user belongs to; where it cannot, the
        // permissions alone must do.
        [[maybe_unused]] const bool grouped = ::fchown(fd, static_cast<uid_t>(-1), db.st_gid) == 0;
    }
    mode_t wanted = (db.st_mode & 0666) | S_IRUSR | S_IWUSR;
    if (owner != db.st_uid)
        wanted |= S_IRGRP | S_IROTH;
    if ((lock.st_mode & 07777) != wanted)
        ::fchmod(fd, wanted);
}

}  // namespace

UseLock::Result UseLock::tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out,
                                    Refusal* refusal)
{
    // flock locks belong to the open file, not the process, so two
    // connections of one program conflict as two programs do; O_CLOEXEC keeps
    // started support programs from inheriting the lock.
    Refusal why;
    int fd = fileio::openLockFile(lockFile(dbFile), why.reason);
    if (fd < 0)
        return notTaken(dbFile, why, refusal);
    shareLikeDatabase(fd, dbFile);
    int op = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, op) != 0) {
        int error = errno;
        if (error == EINTR)
            continue;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::InUse;
        return notTaken(dbFile, {std::error_code(error, std::generic_category()), true}, refusal);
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

#endif

}  // namespace platform
