// Opening a file by name: the one rule for what the program takes at a name
// that others can put things at (a lock file, an input file), and the
// errors that a failed file system call maps to.

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/name_walk.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace fileio {

std::FILE* open(const fs::path& file, const char* mode)
{
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(file.c_str(), wmode.c_str());
#else
    return std::fopen(file.c_str(), mode);
#endif
}

Error missing(const fs::path& file)
{
    std::error_code ec;
    const fs::path parent = file.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return Error(err::PathNotFound);
    return Error(err::FileNotFound);
}

#ifdef _WIN32

std::FILE* openForReading(const fs::path& file)
{
    std::error_code ec;
    if (fs::is_directory(file, ec))
        throw Error(err::PathFileAccess);
    std::FILE* f = open(file, "rb");
    if (f)
        return f;
    if (errno == ENOENT || errno == ENOTDIR)
        throw missing(file);
    throw Error(err::PathFileAccess);
}

#endif

Error writeError(int errnum)
{
    return Error(errnum == ENOSPC ? 61 : 57);  // disk full; device I/O error
}

Error readError()
{
    return Error(57);
}

Error fileSystemError(const std::error_code& ec, const fs::path& file)
{
    int number = err::PathFileAccess;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        number = 70;  // permission denied
    else if (ec == std::errc::no_space_on_device)
        number = 61;  // disk full
    else if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        number = err::PathNotFound;
    else if (ec == std::errc::io_error)
        number = 57;  // device I/O error
    return Error(number, errorDescription(number) + " (" + pathToUtf8(file) + ": " + ec.message() + ")");
}

#ifndef _WIN32
namespace {

class LockFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lock file"; }
    std::string message(int fault) const override
    {
        switch (static_cast<LockFileFault>(fault)) {
        case LockFileFault::SymbolicLink: return "a symbolic link stands at its name, not a regular file";
        case LockFileFault::NotRegularFile: return "something other than a regular file stands at its name";
        case LockFileFault::Folder: return "a folder stands at its name, not a regular file";
        case LockFileFault::Fifo: return "a FIFO stands at its name, not a regular file";
        case LockFileFault::Socket: return "a socket stands at its name, not a regular file";
        case LockFileFault::Device: return "a device stands at its name, not a regular file";
        case LockFileFault::Replaced: return "another file took its name while it was being opened";
        case LockFileFault::SecondName: return "a file with another name besides this one stands at its name";
        }
        return "not a regular file";
    }
};

}  // namespace

LockFileFault faultOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return LockFileFault::SymbolicLink;
    if (S_ISDIR(mode))
        return LockFileFault::Folder;
    if (S_ISFIFO(mode))
        return LockFileFault::Fifo;
    if (S_ISSOCK(mode))
        return LockFileFault::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return LockFileFault::Device;
    return LockFileFault::NotRegularFile;
}

namespace {

// Keeps an opened descriptor when a regular file stands behind it, its
// status in `opened`; anything else is closed, and `reason` says what it is.
bool regularFile(int fd, struct stat& opened, std::error_code& reason)
{
    if (::fstat(fd, &opened) != 0)
        reason = std::error_code(errno, std::generic_category());
    else if (!S_ISREG(opened.st_mode))
        reason = make_error_code(faultOf(opened.st_mode));
    else
        return true;
    ::close(fd);
    return false;
}

// Why an open at once (kAtOnce, and O_NOFOLLOW where links are not
// followed) failed with `error`: what stands at the name where the open
// met something other than a regular file, else the system's reason.
std::error_code whyNotOpened(const char* name, int error, bool followLinks)
{
    if (error != ELOOP && error != EISDIR && error != ENXIO)
        return {error, std::generic_category()};
    struct stat named {};
    if ((followLinks ? ::stat(name, &named) : ::lstat(name, &named)) == 0 && !S_ISREG(named.st_mode))
        return make_error_code(faultOf(named.st_mode));
    if (error == EISDIR || error == ENXIO)  // a folder, a socket
        return make_error_code(LockFileFault::NotRegularFile);
    return {error, std::generic_category()};
}

// The rule for the files the engine keeps beside a database, on what
// stands at the name (lstat) or what was opened there (fstat).
std::error_code companionFault(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return make_error_code(faultOf(st.st_mode));
    if (st.st_nlink > 1)
        return make_error_code(LockFileFault::SecondName);
    return {};
}

}  // namespace

Error refusal(const fs::path& file, LockFileFault fault) { return fileSystemError(make_error_code(fault), file); }

std::error_code make_error_code(LockFileFault fault)
{
    static const LockFileCategory category;
    return {static_cast<int>(fault), category};
}

int openLockFile(const fs::path& file, std::error_code& reason)
{
    // O_NOFOLLOW: a link at the name fails the open instead of reaching
    // (or creating) its target. A file this user may only read (another
    // user's), or one on a read-only mount, is taken to read: the lock
    // needs no more.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | kAtOnce, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | kAtOnce);
    if (fd < 0) {
        reason = whyNotOpened(file.c_str(), errno, false);
        return -1;
    }
    struct stat opened {};
    return regularFile(fd, opened, reason) ? fd : -1;
}

std::FILE* openForReading(const fs::path& file)
{
    // A name swapped while it was walked (between the look at its last step
    // and the open) is walked again: what is judged is what is read.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::optional<UniqueFd> found = followName(file);
        if (!found)
            continue;
        const int fd = found->release();
        const int flags = ::fcntl(fd, F_GETFL);
        std::FILE* f = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "rb") : nullptr;
        if (!f) {
            const std::error_code why(errno, std::generic_category());
            ::close(fd);
            throw fileSystemError(why, file);
        }
        return f;
    }
    throw refusal(file, LockFileFault::Replaced);
}

int openInPlace(const fs::path& file, int access, std::error_code& reason)
{
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0) {
        reason = std::error_code(errno, std::generic_category());
        return -1;
    }
    if (!S_ISREG(named.st_mode)) {
        reason = make_error_code(faultOf(named.st_mode));
        return -1;
    }
    const int fd = ::open(file.c_str(), access | O_NOFOLLOW | kAtOnce);
    if (fd < 0) {
        // A link, a folder or a socket put at the name since it was looked at.
        const int error = errno;
        reason = error == ELOOP || error == EISDIR || error == ENXIO ? make_error_code(LockFileFault::Replaced)
                                                                     : std::error_code(error, std::generic_category());
        return -1;
    }
    struct stat opened {};
    if (!regularFile(fd, opened, reason))
        return -1;
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        reason = make_error_code(LockFileFault::Replaced);
    else if (opened.st_nlink != 1)
        reason = make_error_code(LockFileFault::SecondName);
    else
        return fd;
    ::close(fd);
    return -1;
}

bool stillAtName(int fd, const fs::path& name)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool holdTemporary(int fd, const fs::path& name)
{
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (locked != 0)
        return errno != EWOULDBLOCK;
    return stillAtName(fd, name);
}

std::error_code companionFaultAt(const fs::path& name)
{
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 ? companionFault(st) : std::error_code();
}

std::optional<std::string> leadingBytes(const fs::path& name, std::size_t count)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | kAtOnce);
    if (fd < 0)
        return std::nullopt;
    struct stat opened {};
    std::error_code reason;
    if (!regularFile(fd, opened, reason))
        return std::nullopt;
    std::string bytes(count, '\0');
    ssize_t read;
    while ((read = ::pread(fd, bytes.data(), count, 0)) < 0 && errno == EINTR) {}
    ::close(fd);
    if (read < 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(read));
    return bytes;
}

int openEngineFile(const char* name, int flags, mode_t mode, bool companion, std::error_code& reason)
{
    const int fd = ::open(name, flags | kAtOnce | (companion ? O_NOFOLLOW : 0), mode);
    if (fd < 0) {
        const int error = errno;
        reason = whyNotOpened(name, error, !companion);
        errno = error;
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        reason = std::error_code(errno, std::generic_category());
    } else if (companion) {
        reason = companionFault(opened);
    } else if (!S_ISREG(opened.st_mode)) {
        const bool toRead = (flags & O_ACCMODE) == O_RDONLY && (flags & O_CREAT) == 0;
        const bool allowed = toRead && (S_ISDIR(opened.st_mode) ||
                                        (S_ISCHR(opened.st_mode) && std::string_view(name).starts_with("/dev/")));
        if (!allowed)
            reason = make_error_code(faultOf(opened.st_mode));
    }
    // A file taken is used as the engine opened it: waiting on its reads
    // and writes unless the engine asked otherwise.
    if (!reason && (flags & O_NONBLOCK) == 0) {
        const int now = ::fcntl(fd, F_GETFL);
        if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0)
            reason = std::error_code(errno, std::generic_category());
    }
    if (!reason)
        return fd;
    const int error = isLockFileFault(reason) ? EPERM : reason.value();
    ::close(fd);
    errno = error;
    return -1;
}

bool isLockFileFault(const std::error_code& reason)
{
    return reason.category() == make_error_code(LockFileFault::SymbolicLink).category();
}

bool lockFolderWritable(const fs::path& file, const std::error_code& reason)
{
    return reason != std::errc::read_only_file_system &&
           ::faccessat(AT_FDCWD, folderOf(file).c_str(), W_OK, AT_EACCESS) == 0;
}
#endif

}  // namespace fileio

}  // namespace platform
