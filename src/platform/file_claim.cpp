#include "platform/file_claim.h"

#include "platform/file_io.h"
#include "platform/files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

std::filesystem::path FileClaim::lockFile(const std::filesystem::path& target)
{
    return target.parent_path() / pathFromUtf8("~" + pathToUtf8(target.filename()) + ".lock");
}

std::string FileClaim::refusal(const std::filesystem::path& target, const std::error_code& reason)
{
    return "The file " + pathToUtf8(target.filename()) + " cannot be claimed for this run: its claim file " +
           pathToUtf8(lockFile(target)) + " cannot be taken (" + reason.message() +
           ").  Remove what stands at that name and try again.";
}

#ifdef _WIN32

FileClaim::Result FileClaim::tryClaim(const std::filesystem::path& target, std::unique_ptr<FileClaim>& out,
                                      std::error_code*)
{
    // No sharing: a second opener fails while the holder has it open, and
    // the file goes with the holder's handle.
    const auto path = lockFile(target);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? Result::Taken : Result::Unavailable;
    out.reset(new FileClaim);
    out->lockFile_ = path;
    out->handle_ = h;
    return Result::Claimed;
}

FileClaim::~FileClaim()
{
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

#else

FileClaim::Result FileClaim::tryClaim(const std::filesystem::path& target, std::unique_ptr<FileClaim>& out,
                                      std::error_code* reason)
{
    const auto path = lockFile(target);
    for (;;) {
        // Also where another OS user made it: their claim is seen.
        std::error_code error;
        int fd = fileio::openLockFile(path, error);
        if (fd < 0) {
            if (reason)
                *reason = error;
            // A link or another kind of file at the name: whoever put it
            // there must not make the run go on unclaimed.
            return fileio::isLockFileFault(error) ? Result::Refused : Result::Unavailable;
        }
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int lockError = errno;
            // Refused by the file system (one without locks), not held by
            // another: nobody can hold it there, so the companion file goes
            // rather than stay behind, when it is still the one opened here.
            if (lockError != EWOULDBLOCK && fileio::stillAtName(fd, path))
                ::unlink(path.c_str());
            ::close(fd);
            return lockError == EWOULDBLOCK ? Result::Taken : Result::Unavailable;
        }
        // The holder before us removes the file as it lets go: a lock on a
        // file no longer under the name claims nothing, so open it afresh.
        if (fileio::stillAtName(fd, path)) {
            out.reset(new FileClaim);
            out->lockFile_ = path;
            out->fd_ = fd;
            return Result::Claimed;
        }
        ::close(fd);
    }
}

FileClaim::~FileClaim()
{
    if (fd_ >= 0) {
        ::unlink(lockFile_.c_str());  // still locked: nobody claims the name meanwhile
        ::close(fd_);
    }
}

#endif

}  // namespace platform
