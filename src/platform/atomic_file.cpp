// Files written under a temporary name and renamed into place, alone or as
// a set.

#include "platform/file_io.h"
#include "platform/files.h"

#include <cerrno>
#include <functional>
#include <memory>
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

bool isPermissionError(int errnum)
{
    return errnum == EACCES || errnum == EPERM || errnum == EROFS;
}

#ifndef _WIN32

// Does the target's folder let only a file's owner replace what stands at
// the target's name, and is that another user's? A folder with its sticky
// bit set (a group folder where each member's files stay their own)
// refuses a rename over a file to all but its owner and the folder's.
bool othersInStickyFolder(const fs::path& target)
{
    struct stat folder {};
    struct stat named {};
    const uid_t me = ::geteuid();
    return ::stat(fileio::folderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           folder.st_uid != me && ::lstat(target.c_str(), &named) == 0 && named.st_uid != me;
}

// Such a file that cannot be written where it stands either.
Error notWritableInPlace(const fs::path& target, const std::error_code& reason)
{
    return Error(fileio::fileSystemError(reason, target).number(),
                 "The file " + pathToUtf8(target.filename()) + " cannot be put in place in " +
                     pathToUtf8(fileio::folderOf(target)) +
                     ": the folder lets only a file's owner replace it, and it cannot be written where it stands (" +
                     reason.message() + ").");
}

// Hands the bytes of the descriptor's file, from where it stands, to `take`
// a block at a time; false (errno set) when a read or `take` fails.
bool readAll(int fd, const std::function<bool(std::string_view)>& take)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0 && !take(std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the bytes of the finished file `from` into the file at `target`
// where it stands, so that it stays its owner's with its group, permissions
// and access list. Only what fileio::openInPlace takes is written; anything
// else is refused, naming the file and why, and nothing is changed. The
// bytes are complete on the disk in `from` before the file is truncated, so
// that the time in which a stop leaves the file incomplete (no writing in
// place can be atomic) is that of one copy and its sync.
void writeInPlace(const fs::path& from, const fs::path& target)
{
    std::error_code reason;
    const int out = fileio::openInPlace(target, O_WRONLY, reason);
    if (out < 0)
        throw notWritableInPlace(target, reason);
    const int in = fileio::openInPlace(from, O_RDONLY, reason);
    if (in < 0) {
        ::close(out);
        throw fileio::fileSystemError(reason, from);
    }
    bool ok = ::ftruncate(out, 0) == 0 && readAll(in, [&](std::string_view block) { return writeAll(out, block); }) &&
              ::fsync(out) == 0;
    int e = errno;
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        const int number = fileio::writeError(e).number();
        throw Error(number, errorDescription(number) + ": the file " + pathToUtf8(target) +
                                " was being written where it stands and is left incomplete (" +
                                std::generic_category().message(e) + ").");
    }
}

#endif

}  // namespace

#ifndef _WIN32

std::error_code fileio::makeOwnFile(const fs::path& name)
{
    const auto systemReason = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return systemReason();
    std::error_code reason;
    struct stat st {};
    if (::fstat(in, &st) != 0)
        reason = systemReason();
    else if (!S_ISREG(st.st_mode))
        reason = make_error_code(LockFileFault::NotRegularFile);
    fs::path copy;
    int out = -1;
    for (int attempt = 0; !reason && out < 0 && attempt < 100; ++attempt) {
        copy = temporaryName(name);
        out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST) {
            reason = systemReason();
        } else if (out >= 0 && !holdTemporary(out, copy)) {
            ::close(out);  // a cleaner is removing it: another name
            out = -1;
        }
    }
    if (!reason && out < 0)
        reason = std::make_error_code(std::errc::file_exists);
    if (!reason) {
        // As root, the copy is the file's owner's, as the engine gives the
        // files it makes to the database's owner; like the engine, a
        // refusal there is passed over.
        if (::geteuid() == 0 && ::fchown(out, st.st_uid, st.st_gid) != 0) {}
        if (!readAll(in, [&](std::string_view block) { return writeAll(out, block); }) ||
            ::fchmod(out, st.st_mode & 07777) != 0 || ::fsync(out) != 0)
            reason = systemReason();
        else if (!stillAtName(in, name))
            reason = make_error_code(LockFileFault::Replaced);
        else if (::rename(copy.c_str(), name.c_str()) != 0)
            reason = systemReason();
    }
    if (reason && out >= 0)
        ::unlink(copy.c_str());  // while held: no cleaner takes it meanwhile
    if (out >= 0)
        ::close(out);
    ::close(in);
    return reason;
}

#endif

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target))
{
    const fs::path folder = fileio::folderOf(target_);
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
    if (!ec) {
        release();
        committed_ = true;
        return;
    }
    Error failure = fileio::fileSystemError(ec, target_);
    bool placed = false;
#ifndef _WIN32
    // Another user's file in a folder that lets only its owner replace it
    // takes the bytes where it stands.
    if ((ec == std::errc::operation_not_permitted || ec == std::errc::permission_denied) &&
        othersInStickyFolder(target_)) {
        try {
            writeInPlace(temp_, target_);
            placed = true;
        } catch (const Error& e) {
            failure = e;
        }
    }
#endif
    discard();
    if (!placed)
        throw failure;
    committed_ = true;
}

namespace {

// A file of a set that failed: the error with the file named.
Error setError(const Error& e, const fs::path& target)
{
    return Error(e.number(), "The file " + pathToUtf8(target.filename()) + " could not be put in place in " +
                                 pathToUtf8(fileio::folderOf(target)) + " (" + e.description() +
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
#ifndef _WIN32
    // A copy of the bytes of `target` as copy `i`, for a file that will be
    // written where it stands: a second name would take the new bytes with
    // it. Read as it will be written (fileio::openInPlace); what cannot be
    // is refused now, before any file of the set is placed.
    void copyBytes(std::size_t i, const fs::path& target)
    {
        std::error_code reason;
        const int fd = fileio::openInPlace(target, O_RDONLY, reason);
        if (fd < 0)
            throw notWritableInPlace(target, reason);
        std::unique_ptr<AtomicFile> copy;
        bool read = false;
        try {
            copy = std::make_unique<AtomicFile>(target);
            read = readAll(fd, [&](std::string_view block) {
                copy->write(block);
                return true;
            });
        } catch (const Error&) {
            ::close(fd);
            throw;
        }
        const int e = errno;
        ::close(fd);
        if (!read)
            throw fileio::fileSystemError(std::error_code(e, std::generic_category()), target);
        copy->finish();
        copies_[i].bytes = std::move(copy);
    }
#endif

    // Puts the earlier file `i` back at `target`, as it was put there: a
    // copy of its bytes as the atomic writer places a file (where it stands,
    // where it was written so), a second name by a rename; a file that was
    // new is removed.
    void putBack(std::size_t i, const fs::path& target) noexcept
    {
        // As every step of the putting back, one that fails passes over in
        // silence: the set's own failure is what is said.
        Copy& c = copies_[i];
        std::error_code ec;
        if (c.bytes) {
            try {
                c.bytes->place();
            } catch (const Error&) {}
        } else if (c.path.empty()) {
            fs::remove(target, ec);
        } else {
            fs::rename(c.path, target, ec);
        }
    }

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
            c.bytes.reset();
        }
    }

private:
    struct Copy {
        fs::path path;
        int fd = -1;
        std::unique_ptr<AtomicFile> bytes;  // a copy of the bytes, held by its writer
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
#ifndef _WIN32
        if (othersInStickyFolder(target)) {
            try {
                earlier.copyBytes(i, target);
            } catch (const Error& e) {
                throw setError(e, target);
            }
            continue;
        }
#endif
        std::error_code ec;
        if (fs::is_regular_file(target, ec) && !earlier.make(i, target))
            throw setError(Error(err::PathFileAccess), target);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            files[i]->place();
        } catch (const Error& e) {
            for (std::size_t j = 0; j < i; ++j)
                earlier.putBack(j, files[j]->target());
            throw setError(e, files[i]->target());
        }
    }
}

}  // namespace platform
