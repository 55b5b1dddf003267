// Opening a file by name: the one rule for what the program takes at a name
// that others can put things at (a lock file, an input file), and the
// errors that a failed file system call maps to.

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// As many links as the system itself follows in one name.
constexpr std::size_t kMostLinks = 40;

// The steps of a name ("a/b/../c"), without empty ones and ".", put before
// the steps still to walk.
void putSteps(std::deque<std::string>& rest, std::string_view name)
{
    std::vector<std::string> steps;
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        const std::string_view step = name.substr(at, end - at);
        if (!step.empty() && step != ".")
            steps.emplace_back(step);
        at = end + 1;
    }
    rest.insert(rest.begin(), steps.begin(), steps.end());
}

std::string joined(const std::string& folder, const std::string& step)
{
    if (folder.empty())
        return step;
    return folder.back() == '/' ? folder + step : folder + "/" + step;
}

// The target of the link a descriptor (O_PATH | O_NOFOLLOW) holds.
std::string linkTarget(int link)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", target.data(), target.size());
        if (n < 0)
            throw Error(err::PathFileAccess);
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Does the file or folder a descriptor holds have an access list beyond its
// permissions? Where that cannot be told, it counts as having one.
bool hasAccessList(int fd)
{
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    if (::getxattr(held.c_str(), "system.posix_acl_access", nullptr, 0) >= 0)
        return true;
    return errno != ENODATA && errno != ENOTSUP;
}

// A user's entry in the password file: their name and their own group.
struct UserEntry {
    std::string name;
    gid_t group = 0;
};

std::optional<UserEntry> userEntry(uid_t user)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return UserEntry{found->pw_name, found->pw_gid};
}

// The groups a user is in: their own and those the group file names them in.
std::vector<gid_t> groupsOf(uid_t user)
{
    const std::optional<UserEntry> found = userEntry(user);
    if (!found)
        return {};
    int count = 32;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int had = count;
        if (::getgrouplist(found->name.c_str(), found->group, groups.data(), &count) >= 0) {
            groups.resize(static_cast<std::size_t>(count));
            return groups;
        }
        count = std::max(count, had * 2);
        groups.resize(static_cast<std::size_t>(count));
    }
    return {found->group};
}

// What is known of a file or folder met while a name is walked.
struct Met {
    struct stat st {};
    bool accessList = false;
};

// Could `user` read (or, for a folder, pass through) what `met` is, with
// `bits` the group's and others' permission it takes? Root could, and its
// owner (who may set its permissions); where an access list governs it, no
// one else is judged able to. Otherwise its group's permission for a member
// of its group, else others'.
bool couldReach(uid_t user, const std::vector<gid_t>& groups, const Met& met, mode_t groupBit, mode_t otherBit)
{
    if (user == 0 || user == met.st.st_uid)
        return true;
    if (met.accessList)
        return false;
    const bool member = std::find(groups.begin(), groups.end(), met.st.st_gid) != groups.end();
    return (met.st.st_mode & (member ? groupBit : otherBit)) != 0;
}

// A symbolic link met while a name is walked: who made it, where it
// stands, and from which of the folders looked up in its maker is judged.
struct LinkMet {
    std::string path;
    uid_t maker = 0;
    struct stat folder {};
    std::size_t from = 0;
};

// Throws where a link on the way leads where its maker could not go: a
// link is followed only where its maker could pass through every folder
// looked up in from it on and read the file it finally leads to, so that
// following it shows the reader nothing its maker could not read. The
// reader's own links and root's are followed (the system checks the reader
// at the open), but, as the system does, no other user's link that stands
// in a folder everyone may write and only a file's owner may clean (a
// sticky /tmp) unless it is the folder owner's.
void judgeLinks(const fs::path& file, const std::vector<LinkMet>& links, const std::vector<Met>& folders,
                const Met& reached)
{
    const uid_t reader = ::geteuid();
    for (const LinkMet& link : links) {
        if (link.maker == reader)
            continue;
        const std::string maker = userName(link.maker);
        const bool atName = link.path == file.native();
        const std::string theLink = atName
                                        ? "a symbolic link of the user " + maker + " stands at its name"
                                        : "it leads through the symbolic link " + link.path + " of the user " + maker;
        if ((link.folder.st_mode & S_ISVTX) != 0 && (link.folder.st_mode & S_IWOTH) != 0 &&
            link.folder.st_uid != link.maker)
            throw Error(err::PathFileAccess, errorDescription(err::PathFileAccess) + " (" + pathToUtf8(file) + ": " +
                                                 theLink +
                                                 ", in a folder that everyone may write and only a file's owner may "
                                                 "clean; such a link of another user is not followed)");
        if (link.maker == 0)
            continue;
        const std::vector<gid_t> groups = groupsOf(link.maker);
        bool could = couldReach(link.maker, groups, reached, S_IRGRP, S_IROTH);
        for (std::size_t i = link.from; could && i < folders.size(); ++i)
            could = couldReach(link.maker, groups, folders[i], S_IXGRP, S_IXOTH);
        if (!could)
            throw Error(err::PathFileAccess, errorDescription(err::PathFileAccess) + " (" + pathToUtf8(file) + ": " +
                                                 theLink + (atName ? ", leading" : ",") + " to a file that " + maker +
                                                 " may not read)");
    }
}

// The regular file a name leads to, opened to read at once, its links
// judged (judgeLinks). The name is walked a step at a time by descriptors:
// each step opened from its folder's descriptor without following a link
// (O_PATH | O_NOFOLLOW), a link's maker and target read from the
// descriptor that holds it, so that what is judged is what is followed
// whatever is put at the names meanwhile. Nothing when the last step's
// name was swapped between its look and its open: the name is walked
// again.
std::optional<UniqueFd> followName(const fs::path& file)
{
    const std::string& name = file.native();
    if (name.empty())
        throw missing(file);
    const bool fromRoot = name.front() == '/';
    UniqueFd folder(::open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string walked = fromRoot ? "/" : "";
    std::deque<std::string> rest;
    putSteps(rest, name);
    std::vector<Met> folders;  // looked up in, in order
    std::vector<LinkMet> links;
    bool judged = false;  // another user's link was met: the access lists of what follows count
    std::string step;
    UniqueFd at;
    Met met;
    while (!rest.empty()) {
        if (!folder)
            throw Error(err::PathFileAccess);
        step = std::move(rest.front());
        rest.pop_front();
        Met in;
        if (::fstat(folder.get(), &in.st) != 0)
            throw Error(err::PathFileAccess);
        in.accessList = judged && hasAccessList(folder.get());
        folders.push_back(in);
        at = UniqueFd(::openat(folder.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!at) {
            if (errno == ENOENT || errno == ENOTDIR)
                throw missing(file);
            throw Error(err::PathFileAccess);
        }
        if (::fstat(at.get(), &met.st) != 0)
            throw Error(err::PathFileAccess);
        if (S_ISLNK(met.st.st_mode)) {
            if (links.size() == kMostLinks)
                throw fileSystemError(std::error_code(ELOOP, std::generic_category()), file);
            const std::string target = linkTarget(at.get());
            if (target.empty())
                throw missing(file);
            links.push_back({joined(walked, step), met.st.st_uid, in.st, folders.size()});
            judged = judged || (met.st.st_uid != ::geteuid() && met.st.st_uid != 0);
            putSteps(rest, target);
            if (target.front() == '/') {
                folder = UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                walked = "/";
            }
            continue;
        }
        if (!rest.empty()) {
            if (!S_ISDIR(met.st.st_mode))
                throw missing(file);
            folder = std::move(at);
            walked = joined(walked, step);
        }
    }
    // A name of no step ("/", or a link to ".") is a folder.
    if (!at || S_ISLNK(met.st.st_mode))
        throw refusal(file, LockFileFault::Folder);
    // A FIFO or a device is not even opened.
    if (!S_ISREG(met.st.st_mode))
        throw refusal(file, faultOf(met.st.st_mode));
    met.accessList = judged && hasAccessList(at.get());
    judgeLinks(file, links, folders, met);
    UniqueFd opened(::openat(folder.get(), step.c_str(), O_RDONLY | O_NOFOLLOW | kAtOnce));
    struct stat st {};
    if (!opened) {
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO || errno == EISDIR)
            return std::nullopt;  // something else put at the name meanwhile
        throw Error(err::PathFileAccess);
    }
    if (::fstat(opened.get(), &st) != 0)
        throw Error(err::PathFileAccess);
    if (st.st_dev != met.st.st_dev || st.st_ino != met.st.st_ino)
        return std::nullopt;
    return opened;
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

std::string userName(uid_t id)
{
    const std::optional<UserEntry> found = userEntry(id);
    return found ? found->name : std::to_string(id);
}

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
            ::close(fd);
            throw Error(err::PathFileAccess);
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
