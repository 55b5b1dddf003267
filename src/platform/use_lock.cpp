#include "platform/use_lock.h"

#include "platform/file_io.h"
#include "platform/files.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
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

void prepareReplacement(const std::filesystem::path&, const std::filesystem::path& copy)
{
    // The copy takes the folder's permissions, as the original did.
    HANDLE h = CreateFileW(copy.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (h != INVALID_HANDLE_VALUE) {
        if (!FlushFileBuffers(h))
            error = GetLastError();
        CloseHandle(h);
    }
    if (error != 0)
        throw fileio::fileSystemError(std::error_code(static_cast<int>(error), std::system_category()), copy);
}

void syncFolder(const std::filesystem::path&) {}  // MoveFileEx is durable enough on NTFS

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

namespace {

constexpr mode_t kReadWrite = 06;

// Read and write of one class of users, as bits 04 and 02.
mode_t ownerAccess(const struct stat& st) { return (st.st_mode >> 6) & kReadWrite; }
mode_t groupAccess(const struct stat& st) { return (st.st_mode >> 3) & kReadWrite; }
mode_t otherAccess(const struct stat& st) { return st.st_mode & kReadWrite; }

bool covers(mode_t access, mode_t needed) { return (access & needed) == needed; }

// Is the user a member of the group (by its own group or the group file)?
// A user the system does not know is taken for none.
bool inGroup(uid_t user, gid_t group)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    while (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
        groups.resize(static_cast<std::size_t>(count));
    groups.resize(static_cast<std::size_t>(count));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// What a user has of a file: the owner's, the group's or the others' bits
// (root reads and writes everything).
mode_t accessOf(uid_t user, const struct stat& st)
{
    if (user == 0)
        return kReadWrite;
    if (user == st.st_uid)
        return ownerAccess(st);
    return inGroup(user, st.st_gid) ? groupAccess(st) : otherAccess(st);
}

// Does every user who read or wrote `original` read and write `copy` as
// much? Its owner and this user by who they are; a member of its group,
// and anyone else, by what any such user would get (in the copy's group or
// not, where the two groups differ).
bool atLeastAsWide(const struct stat& original, const struct stat& copy)
{
    if (!covers(accessOf(original.st_uid, copy), accessOf(original.st_uid, original)) ||
        !covers(accessOf(::geteuid(), copy), accessOf(::geteuid(), original)))
        return false;
    const bool sameGroup = copy.st_gid == original.st_gid;
    const mode_t memberGets = sameGroup ? groupAccess(copy) : groupAccess(copy) & otherAccess(copy);
    const mode_t othersGet = sameGroup ? otherAccess(copy) : groupAccess(copy) & otherAccess(copy);
    return covers(memberGets, groupAccess(original)) && covers(othersGet, otherAccess(original));
}

bool sameAccess(const struct stat& a, const struct stat& b)
{
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & 07777) == (b.st_mode & 07777);
}

std::string accessText(const struct stat& st)
{
    char text[64];
    std::snprintf(text, sizeof text, "%o %u:%u", static_cast<unsigned>(st.st_mode & 07777),
                  static_cast<unsigned>(st.st_uid), static_cast<unsigned>(st.st_gid));
    return text;
}

// The copy's descriptor: a regular file with one name that this user owns,
// as the copy it just wrote is; anything else at the name is refused.
int openCopy(const std::filesystem::path& copy)
{
    // Through a handle that may write: a network share refuses (or skips)
    // the flush of a handle opened only for reading.
    const int fd = ::open(copy.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat named {};
        if (error == ELOOP && ::lstat(copy.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
            throw fileio::fileSystemError(fileio::make_error_code(fileio::LockFileFault::SymbolicLink), copy);
        throw fileio::fileSystemError(std::error_code(error, std::generic_category()), copy);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid()) {
        ::close(fd);
        throw Error(err::PathFileAccess, errorDescription(err::PathFileAccess) + " (" + pathToUtf8(copy) +
                                             ": no longer the copy this program wrote)");
    }
    return fd;
}

// Gives the copy the original's owner, group and permissions, as far as
// this user may; the error of the last change refused, if any.
int giveAccess(int fd, const struct stat& original, const struct stat& copy)
{
    int refused = 0;
    if (copy.st_uid != original.st_uid || copy.st_gid != original.st_gid) {
        // The owner only root may give; the group, a user who belongs to it.
        if (::fchown(fd, original.st_uid, original.st_gid) != 0) {
            refused = errno;
            if (copy.st_gid != original.st_gid && ::fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0)
                refused = errno;
        }
    }
    // After the owner: a chown may clear some of the permissions.
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_mode & 07777) != (original.st_mode & 07777))
        if (::fchmod(fd, original.st_mode & 07777) != 0)
            refused = errno;
    return refused;
}

}  // namespace

void prepareReplacement(const std::filesystem::path& original, const std::filesystem::path& copy)
{
    const int fd = openCopy(copy);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat was {};
    struct stat now {};
    if (::stat(original.c_str(), &was) == 0 && ::fstat(fd, &now) == 0 && !sameAccess(now, was)) {
        const int refused = giveAccess(fd, was, now);
        if (::fstat(fd, &now) != 0)
            throw fileio::fileSystemError(std::error_code(errno, std::generic_category()), copy);
        if (!sameAccess(now, was) && !atLeastAsWide(was, now)) {
            const std::error_code reason(refused ? refused : EPERM, std::generic_category());
            throw Error(fileio::fileSystemError(reason, copy).number(),
                        "The copy " + pathToUtf8(copy) + " cannot be given the owner, group and permissions of " +
                            pathToUtf8(original) + " (" + accessText(now) + " instead of " + accessText(was) + ": " +
                            reason.message() + "); " + pathToUtf8(original) +
                            " is left as it was, as every user keeps the access they had.");
        }
    }
    if (::fsync(fd) != 0)
        throw fileio::fileSystemError(std::error_code(errno, std::generic_category()), copy);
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
