#include "platform/files.h"

#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Every so many bytes written, a file's data starts on its way to the disk.
constexpr std::size_t kWritebackEvery = 512 * 1024;

}  // namespace

// ---- Opening and errors --------------------------------------------------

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
            return "a symbolic link stands at its name whose owner does not own the file it leads to";
        case LockFileFault::Replaced: return "another file took its name while it was being opened";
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

}  // namespace

std::error_code make_error_code(LockFileFault fault)
{
    static const LockFileCategory category;
    return {static_cast<int>(fault), category};
}

int openLockFile(const fs::path& file, std::error_code& reason)
{
    // O_NOFOLLOW: a link at the name fails the open instead of reaching
    // (or creating) its target.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | kAtOnce, 0666);
    if (fd < 0 && errno == EACCES)
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | kAtOnce);
    if (fd < 0) {
        const int error = errno;
        struct stat named {};
        if ((error == ELOOP || error == EISDIR || error == ENXIO) && ::lstat(file.c_str(), &named) == 0 &&
            !S_ISREG(named.st_mode))
            reason = make_error_code(faultOf(named.st_mode));
        else if (error == EISDIR || error == ENXIO)  // a folder, a socket
            reason = make_error_code(LockFileFault::NotRegularFile);
        else
            reason = std::error_code(error, std::generic_category());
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
        if (named.st_uid != ::geteuid() && named.st_uid != opened.st_uid)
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

std::error_code faultAt(const fs::path& name, bool followLinks)
{
    struct stat st {};
    if ((followLinks ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) != 0 || S_ISREG(st.st_mode))
        return {};
    return make_error_code(faultOf(st.st_mode));
}

bool isLockFileFault(const std::error_code& reason)
{
    return reason.category() == make_error_code(LockFileFault::SymbolicLink).category();
}

bool lockFolderWritable(const fs::path& file, const std::error_code& reason)
{
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    return reason != std::errc::read_only_file_system && ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}
#endif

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

namespace {

// The folder a file goes into; "" stands for the current folder.
fs::path folderOf(const fs::path& file)
{
    fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

bool isPermissionError(int errnum)
{
    return errnum == EACCES || errnum == EPERM || errnum == EROFS;
}

constexpr std::size_t kSuffixLength = 8;

// The temporary name of a file written under another name: "~", the name, a
// dot, the suffix, ".tmp".
std::string temporaryName(const std::string& base, const std::string& suffix)
{
    return "~" + base + "." + suffix + ".tmp";
}

// Lower case of one code point, for the letters Windows-1252 has in both cases.
char32_t foldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x160: return 0x161;  // S caron
    case 0x152: return 0x153;  // OE
    case 0x17D: return 0x17E;  // Z caron
    case 0x178: return 0xFF;   // Y diaeresis
    default: return c;
    }
}

// UTF-8 to code points folded to lower case; a byte that is not valid UTF-8
// stands for itself.
std::u32string foldName(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = len > 0 && i + len <= s.size();
        for (int k = 1; valid && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            valid = (cb & 0xC0) == 0x80;
            cp = (cp << 6) | (cb & 0x3F);
        }
        if (!valid) {
            cp = b;
            len = 1;
        }
        out.push_back(foldCase(cp));
        i += len;
    }
    return out;
}

// One name in one folder: the exact name if present, else the first match
// by byte order among those that differ only in case.
std::optional<std::string> findEntry(const fs::path& folder, std::string_view name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return std::nullopt;
    const std::u32string wanted = foldName(name);
    std::optional<std::string> found;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::string entry = pathToUtf8(it->path().filename());
        if (entry == name)
            return entry;
        if (foldName(entry) == wanted && (!found || entry < *found))
            found = std::move(entry);
    }
    return found;
}

struct Walk {
    fs::path path;
    bool complete = true;  // every part was found
    bool named = false;    // the name had a part at all
};

// Follows `name` part by part from `folder`; parts past the first one not
// found are taken as given.
Walk walkName(const fs::path& folder, std::string_view name)
{
    Walk w{folder};
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        w.named = true;
        std::optional<std::string> entry;
        if (w.complete && part != "..") {
            entry = findEntry(w.path, part);
            w.complete = entry.has_value();
        }
        w.path /= pathFromUtf8(entry ? *entry : std::string(part));
    }
    return w;
}

}  // namespace

std::optional<std::string> temporaryNameBase(std::string_view entry)
{
    constexpr std::string_view tail = ".tmp";
    constexpr std::size_t suffixed = 1 + kSuffixLength + tail.size();  // ".<digits>.tmp"
    if (entry.size() < 1 + suffixed || entry.front() != '~' || !entry.ends_with(tail) ||
        entry[entry.size() - suffixed] != '.')
        return std::nullopt;
    const std::string_view digits = entry.substr(entry.size() - suffixed + 1, kSuffixLength);
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return std::string(entry.substr(1, entry.size() - 1 - suffixed));
}

bool isTemporaryNameOf(const std::string& entry, const std::string& base) { return temporaryNameBase(entry) == base; }

fs::path pathFromUtf8(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const fs::path& path)
{
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

// ---- Finding files -------------------------------------------------------

bool sameFileName(std::string_view a, std::string_view b)
{
    return foldName(a) == foldName(b);
}

std::optional<fs::path> findFile(const fs::path& folder, std::string_view name)
{
    Walk w = walkName(folder, name);
    if (!w.complete || !w.named)
        return std::nullopt;
    std::error_code ec;
    if (!fs::exists(w.path, ec))  // a ".." past the root, say
        return std::nullopt;
    return std::move(w.path);
}

fs::path resolveFile(const fs::path& folder, std::string_view name)
{
    return walkName(folder, name).path;
}

// ---- Atomic output -------------------------------------------------------

fs::path temporaryName(const fs::path& target)
{
    return folderOf(target) / pathFromUtf8(temporaryName(pathToUtf8(target.filename()), fileio::randomSuffix()));
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target))
{
    const fs::path folder = folderOf(target_);
    std::error_code ec;
    // Said as what it is: the user can mend a missing folder or a folder
    // without write permission once the message names it.
    if (!fs::is_directory(folder, ec))
        throw Error(err::PathNotFound, "Folder not found: " + pathToUtf8(folder));
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        temp_ = temporaryName(target_);
        file_ = fileio::open(temp_, "wbx");
        if (!file_ && errno != EEXIST)
            break;
        if (file_ && !holdTemporary()) {
            std::fclose(file_);  // a cleaner is removing it: another name
            file_ = nullptr;
            errno = EEXIST;
        }
    }
    if (!file_) {
        const int e = errno;
        temp_.clear();
        if (isPermissionError(e))
            throw Error(err::PermissionDenied, "Permission denied: the folder " + pathToUtf8(folder) +
                                                   " cannot be written.");
        throw Error(err::PathFileAccess);
    }
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        discard();
}

bool AtomicFile::holdTemporary()
{
#ifndef _WIN32
    // A descriptor of its own, which finish() leaves open when it closes
    // the stream: the file stays held until it is placed or removed.
    hold_ = ::fcntl(fileno(file_), F_DUPFD_CLOEXEC, 0);
    if (hold_ >= 0 && !fileio::holdTemporary(hold_, temp_)) {
        release();
        return false;
    }
#endif
    return true;
}

void AtomicFile::release() noexcept
{
#ifndef _WIN32
    if (hold_ >= 0)
        ::close(hold_);
    hold_ = -1;
#endif
}

void AtomicFile::discard() noexcept
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);  // while still held: no cleaner takes it meanwhile
    }
    release();
}

void AtomicFile::write(std::string_view bytes)
{
    if (!file_)
        throw std::logic_error("write to a file already committed");
    if (bytes.empty())
        return;
#ifdef __GLIBC__
    // One writer per file: the stream's lock is not needed for every record.
    const std::size_t written = fwrite_unlocked(bytes.data(), 1, bytes.size(), file_);
#else
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_);
#endif
    if (written != bytes.size())
        throw fileio::writeError(errno);
    sinceWriteback_ += bytes.size();
    if (sinceWriteback_ >= kWritebackEvery)
        startWriteback();
}

void AtomicFile::startWriteback() noexcept
{
    sinceWriteback_ = 0;
#ifdef __linux__
    // The disk takes the data while the rest is being written, so that the
    // flush of finish() waits for the last part only. A failure here shows
    // again, and counts, at that flush.
    if (std::fflush(file_) == 0)
        ::sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void AtomicFile::commit()
{
    finish();
    place();
}

void AtomicFile::finish()
{
    if (!file_)
        throw std::logic_error("file committed twice");
    // The data is on the disk before the name is: a crash leaves the old file
    // or the whole new one.
    bool ok = std::fflush(file_) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(file_)) == 0;
#else
    ok = ok && fsync(fileno(file_)) == 0;
#endif
    const int e = errno;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
        discard();
        throw fileio::writeError(e);
    }
}

void AtomicFile::place()
{
    if (file_ || committed_ || temp_.empty())
        throw std::logic_error("file placed before it was finished");
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) {
        discard();
        throw Error(err::PathFileAccess);
    }
    release();
    committed_ = true;
}

namespace {

// A file of a set that failed: the error with the file named.
Error setError(const Error& e, const fs::path& target)
{
    return Error(e.number(), "The file " + pathToUtf8(target.filename()) + " could not be put in place in " +
                                 pathToUtf8(folderOf(target)) + " (" + e.description() +
                                 "); no file of the set was changed.");
}

}  // namespace

namespace {

// The earlier files of a set, kept under temporary names while the set is
// put in place: each is held as a writer holds its temporary file, so that
// a cleaner of the folder meanwhile (removeTemporaryLeftovers, at any
// workstation) leaves it.
class EarlierCopies {
public:
    explicit EarlierCopies(std::size_t count) : copies_(count) {}
    ~EarlierCopies() { removeAll(); }
    EarlierCopies(const EarlierCopies&) = delete;
    EarlierCopies& operator=(const EarlierCopies&) = delete;

    // A copy of `target` as copy `i`: a second name of it where the file
    // system has them, else a copy of its bytes. False when none can be made.
    bool make(std::size_t i, const fs::path& target)
    {
        bool secondName = true;
        for (int attempt = 0; attempt < 10; ++attempt) {
            fs::path copy = platform::temporaryName(target);
            std::error_code ec;
            if (secondName)
                fs::create_hard_link(target, copy, ec);
            if (!secondName || ec) {
                ec.clear();
                fs::copy_file(target, copy, ec);
            }
            if (ec)
                return false;
#ifndef _WIN32
            const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 || !fileio::holdTemporary(fd, copy)) {
                // Taken by a cleaner, or a second name whose lock (the
                // file's own) another writer's copy of the same file holds:
                // a copy of the bytes under another name.
                if (fd >= 0)
                    ::close(fd);
                ::unlink(copy.c_str());
                secondName = false;
                continue;
            }
            copies_[i].fd = fd;
#endif
            copies_[i].path = std::move(copy);
            return true;
        }
        return false;
    }
    const fs::path& operator[](std::size_t i) const { return copies_[i].path; }

    void removeAll() noexcept
    {
        for (Copy& c : copies_) {
            if (!c.path.empty())
                deleteFileIfExists(c.path);  // while held
#ifndef _WIN32
            if (c.fd >= 0)
                ::close(c.fd);
            c.fd = -1;
#endif
            c.path.clear();
        }
    }

private:
    struct Copy {
        fs::path path;
        int fd = -1;
    };
    std::vector<Copy> copies_;
};

}  // namespace

void commitTogether(const std::vector<AtomicFile*>& files)
{
    for (AtomicFile* f : files) {
        try {
            f->finish();
        } catch (const Error& e) {
            throw setError(e, f->target());
        }
    }
    // Each earlier file stays under its name while the new one replaces it;
    // a copy under a temporary name brings it back if a later file of the
    // set cannot be placed.
    EarlierCopies earlier(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& target = files[i]->target();
        std::error_code ec;
        if (fs::is_regular_file(target, ec) && !earlier.make(i, target))
            throw setError(Error(err::PathFileAccess), target);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            files[i]->place();
        } catch (const Error& e) {
            for (std::size_t j = 0; j < i; ++j) {
                std::error_code ec;
                if (earlier[j].empty())
                    fs::remove(files[j]->target(), ec);
                else
                    fs::rename(earlier[j], files[j]->target(), ec);
            }
            throw setError(e, files[i]->target());
        }
    }
}

namespace {

// Removes a file of a temporary name that nobody is writing. Its writer
// holds a lock on it while it lives (AtomicFile, commitTogether), so a file
// whose lock can be taken at once was left by a writer that has ended. A
// symbolic link at such a name is nobody's file and goes too (removing a
// link touches nothing else). A file that cannot be opened or locked
// stays: on a file system without locks nobody can tell a live writer's.
void removeLeftover(const fs::path& file) noexcept
{
#ifdef _WIN32
    deleteFileIfExists(file);  // a file open to its writer cannot be removed
#else
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat named {};
        if (errno == ELOOP && ::lstat(file.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
            ::unlink(file.c_str());
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && fileio::stillAtName(fd, file))
        ::unlink(file.c_str());  // while locked: no writer takes it meanwhile
    ::close(fd);
#endif
}

}  // namespace

void removeTemporaryLeftovers(const fs::path& target) noexcept
{
    const std::string base = pathToUtf8(target.filename());
    removeTemporaryLeftovers(folderOf(target), [&](std::string_view name) { return name == base; });
}

void removeTemporaryLeftovers(const fs::path& folder, const std::function<bool(std::string_view)>& ofTarget) noexcept
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return;
        const std::optional<std::string> base = temporaryNameBase(pathToUtf8(it->path().filename()));
        if (base && ofTarget(*base))
            removeLeftover(it->path());
    }
}

// ---- Folders and whole files ---------------------------------------------

bool fileExists(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool folderExists(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

bool folderIsWritable(const fs::path& folder)
{
    if (!folderExists(folder))
        return false;
    try {
        AtomicFile probe(folder / "probe");
        return true;  // the probe removes itself
    } catch (const Error&) {
        return false;
    }
}

void requireOutputFolder(const fs::path& folder)
{
    if (!folderIsWritable(folder))
        throw Error(err::DriveNotReady);
}

void createFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !folderExists(folder))
        throw Error(err::PathNotFound);
}

void copyFile(const fs::path& from, const fs::path& to)
{
    std::FILE* in = fileio::openForReading(from);
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closeIn{in};

    std::error_code ec;
    if (fs::is_directory(to, ec))
        throw Error(err::PathFileAccess);
    // A copy to an output drive whose folder is not there: the drive is not ready.
    if (!folderExists(folderOf(to)))
        throw Error(err::DriveNotReady);
    // A copy onto itself would empty the only copy; refuse it, whatever the
    // spelling of the two names.
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec))
        throw Error(err::PathFileAccess);

    AtomicFile out(to);
    std::string buffer(1 << 16, '\0');
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n > 0)
            out.write(std::string_view(buffer.data(), n));
        if (n < buffer.size()) {
            if (std::ferror(in))
                throw fileio::readError();
            break;
        }
    }
    out.commit();
}

void deleteFile(const fs::path& file)
{
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) {
        const fs::path parent = file.parent_path();
        throw Error(!parent.empty() && !folderExists(parent) ? err::PathNotFound : err::FileNotFound);
    }
    if (fs::is_directory(status) || !fs::remove(file, ec) || ec)
        throw Error(err::PathFileAccess);
}

bool deleteFileIfExists(const fs::path& file) noexcept
{
    std::error_code ec;
    if (fs::is_directory(file, ec))
        return false;
    return fs::remove(file, ec) && !ec;
}

void renameFile(const fs::path& from, const fs::path& to, bool replace)
{
    std::error_code ec;
    if (!fs::exists(from, ec))
        throw Error(err::FileNotFound);
    if (!folderExists(folderOf(to)))
        throw Error(err::PathNotFound);
    if (fs::exists(to, ec)) {
        // A new spelling of the same name is a rename, not a clash.
        const bool same = fs::equivalent(from, to, ec);
        if (!same && (!replace || fs::is_directory(to, ec)))
            throw Error(58);  // file already exists
    }
    fs::rename(from, to, ec);
    if (!ec)
        return;
    if (ec == std::errc::cross_device_link && fs::is_regular_file(from)) {
        copyFile(from, to);
        deleteFile(from);
        return;
    }
    throw Error(err::PathFileAccess);
}

std::vector<std::string> listFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc))
            names.push_back(pathToUtf8(it->path().filename()));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto fa = foldName(a), fb = foldName(b);
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

}  // namespace platform
