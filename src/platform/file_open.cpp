// Opening a file by name: the one rule for what the program takes at a name
// that others can put things at (a lock file, an input file), and the
// errors that a failed file system call maps to.

#include "platform/file_io.h"
#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>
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

namespace {

// A name that is not there: 76 when its folder is missing too, else 53.
Error missing(const fs::path& file)
{
    std::error_code ec;
    const fs::path parent = file.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return Error(err::PathNotFound);
    return Error(err::FileNotFound);
}

}  // namespace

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
        case LockFileFault::ForeignLink:
            return "another user's symbolic link stands at its name, leading to a file that is neither that user's "
                   "nor readable by everyone";
        case LockFileFault::Replaced: return "another file took its name while it was being opened";
        case LockFileFault::SecondName: return "a file with another name besides this one stands at its name";
        }
        return "not a regular file";
    }
};

// Flags of every open of a name that others can put things at: a FIFO opens
// at once, to be refused, rather than waiting for a writer.
constexpr int kAtOnce = O_NONBLOCK | O_CLOEXEC;

// What stands at a name, by its kind, when it is not a regular file.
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

Error refusal(const fs::path& file, LockFileFault fault) { return fileSystemError(make_error_code(fault), file); }

// Whether every user may read the opened file: it is readable by others and
// every folder from the root down to it lets others through. A file that
// the umask left readable inside a private home folder is not.
bool everyoneMayRead(const fs::path& file, const struct stat& opened)
{
    if ((opened.st_mode & S_IROTH) == 0)
        return false;
    char* resolved = ::realpath(file.c_str(), nullptr);
    if (!resolved)
        return false;
    const fs::path target(resolved);
    std::free(resolved);
    // The name may lead elsewhere by now: the folders looked at must be
    // those of the file that was opened.
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || st.st_dev != opened.st_dev || st.st_ino != opened.st_ino)
        return false;
    for (fs::path folder = target.parent_path();; folder = folder.parent_path()) {
        if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return false;
        if (folder == folder.parent_path())
            return true;
    }
}

// A link at the name is followed where it can show this user nothing that
// its owner could not read: this user's, root's or the link of the owner of
// the folder it stands in (whom the folder's content is up to, as the
// kernel has it for links in shared folders), or a link to a file its owner
// owns or everyone may read. Any other (a member's link to this user's
// private file) would have this user read for the member.
bool linkFollowed(const fs::path& file, const struct stat& link, const struct stat& opened)
{
    const uid_t owner = link.st_uid;
    if (owner == ::geteuid() || owner == 0 || owner == opened.st_uid)
        return true;
    struct stat folder {};
    if (::stat(folderOf(file).c_str(), &folder) == 0 && folder.st_uid == owner)
        return true;
    return everyoneMayRead(file, opened);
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
    // The name is looked at first, and what is opened must be what was
    // seen: a link's owner is the one lstat saw, and a regular file must
    // still be the same file once open.
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw missing(file);
        throw Error(err::PathFileAccess);
    }
    // A FIFO or a device at the name is not even opened.
    if (!S_ISREG(named.st_mode) && !S_ISLNK(named.st_mode))
        throw refusal(file, faultOf(named.st_mode));
    const int fd = ::open(file.c_str(), O_RDONLY | kAtOnce);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)  // a link to nothing, or gone meanwhile
            throw missing(file);
        if (errno == ENXIO)  // a socket behind a link
            throw refusal(file, LockFileFault::Socket);
        throw Error(err::PathFileAccess);
    }
    struct stat opened {};
    std::error_code reason;
    if (!regularFile(fd, opened, reason))
        throw isLockFileFault(reason) ? fileSystemError(reason, file) : Error(err::PathFileAccess);
    std::optional<LockFileFault> fault;
    if (S_ISLNK(named.st_mode)) {
        if (!linkFollowed(file, named, opened))
            fault = LockFileFault::ForeignLink;
    } else if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        fault = LockFileFault::Replaced;
    }
    if (fault) {
        ::close(fd);
        throw refusal(file, *fault);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* f = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        ::close(fd);
        throw Error(err::PathFileAccess);
    }
    return f;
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

namespace {

std::atomic<std::chrono::milliseconds::rep> inPlaceWaitMs{30000};

}  // namespace

std::chrono::milliseconds inPlaceWait() { return std::chrono::milliseconds(inPlaceWaitMs.load()); }

std::chrono::milliseconds setInPlaceWait(std::chrono::milliseconds wait)
{
    return std::chrono::milliseconds(inPlaceWaitMs.exchange(wait.count()));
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

fs::path folderOf(const fs::path& file)
{
    fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

std::string randomSuffix()
{
    static thread_local std::mt19937 gen{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string s(8, '0');
    for (auto& c : s)
        c = hex[gen() % 16];
    return s;
}

}  // namespace fileio

}  // namespace platform
