// Files written under a temporary name and renamed into place, alone or as
// a set.

#include "platform/file_io.h"
#include "platform/files.h"

#include <cerrno>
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

}  // namespace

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
    if (ec) {
        discard();
        throw fileio::fileSystemError(ec, target_);
    }
    release();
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

}  // namespace platform
