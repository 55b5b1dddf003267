#include "platform/use_lock.h"

#include "platform/file_io.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

std::filesystem::path UseLock::lockFile(const std::filesystem::path& dbFile)
{
    auto p = dbFile;
    p += "-lock";
    return p;
}

#ifdef _WIN32

UseLock::Result UseLock::tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out)
{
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

void syncFolder(const std::filesystem::path&) {}  // MoveFileEx is durable enough on NTFS

#else

UseLock::Result UseLock::tryAcquire(const std::filesystem::path& dbFile, Kind kind, std::unique_ptr<UseLock>& out)
{
    // flock locks belong to the open file, not the process, so two
    // connections of one program conflict as two programs do; O_CLOEXEC keeps
    // started support programs from inheriting the lock.
    int fd = ::open(lockFile(dbFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Result::Unavailable;
    int op = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, op) != 0) {
        int error = errno;
        if (error == EINTR)
            continue;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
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
