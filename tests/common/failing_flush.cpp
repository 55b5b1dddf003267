/*
 * Replaces the C library's fsync, fdatasync, flock, fallocate, pwrite and ftruncate with versions
 * that first check switches held in this file's globals and otherwise forward to the next
 * definition of the same symbol. The testsupport scope objects set those switches in their
 * constructors and clear them in their destructors, so a failure lasts only while its object
 * lives. A flush first asks the per-file FailingFileCalls objects and then the FlushFailure kind.
 * pwrite and ftruncate ask only the per-file objects. Descriptors are matched to files by reading
 * their /proc/self/fd links.
 */
#include "common/failing_flush.h"

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// The kind in force, empty while no FailingFlushes lives; failedFlushes counts failures from
// either source since the last FailingFlushes was made.
std::optional<testsupport::FlushFailure> failing;
int failedFlushes = 0;
bool refusingLocks = false;
bool refusingReservations = false;
// Each live FailingFileCalls, in the order they were made; each pointer stays here until its
// destructor removes it.
std::vector<testsupport::FailingFileCalls*> failingFiles;

// The name of the file open under a descriptor.
std::string nameOf(int fd)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminator, so the string is built from exactly n bytes. A descriptor
    // with no link gives an empty name, which matches no suffix and no registered file.
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

bool isTemporaryFile(int fd) { return nameOf(fd).ends_with(".tmp"); }

bool isDatabaseFile(int fd)
{
    const std::string name = nameOf(fd);
    return name.ends_with(".db") || name.ends_with(".db-journal");
}

// The error of a flush that fails now, 0 for one that goes through.
int failure(int fd)
{
    if (!failing)
        return 0;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return 0;
    switch (*failing) {
    case testsupport::FlushFailure::TemporaryCopies:
        // The database engine opens its files for reading and writing, so an O_RDWR descriptor on
        // a ".tmp" file is spared; a read-only or write-only one gets EIO.
        return (flags & O_ACCMODE) != O_RDWR && isTemporaryFile(fd) ? EIO : 0;
    case testsupport::FlushFailure::ReadOnlyHandles: return (flags & O_ACCMODE) == O_RDONLY ? EACCES : 0;
    case testsupport::FlushFailure::DatabaseFiles: return isDatabaseFile(fd) ? EIO : 0;
    }
    return 0;
}

// The address of the next definition of `name` after this one in lookup order (the C library's),
// cast to the caller's function type.
template <class Call>
Call real(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace testsupport {

// The error of a call on one of the FailingFileCalls' files, 0 for one
// that goes through.
int fileCallFailure(FileCall call, int fd)
{
    // With nothing registered, the /proc lookup is skipped.
    if (failingFiles.empty())
        return 0;
    // The /proc link gives an absolute path with links resolved, to compare with the
    // weakly_canonical path the constructor stored.
    const std::filesystem::path name = nameOf(fd);
    int error = 0;
    for (FailingFileCalls* f : failingFiles) {
        if (f->call_ != call || f->file_ != name)
            continue;
        ++f->seen_;
        // Every matching call is counted, failing or not: with first 2 and count 3, calls 2, 3 and
        // 4 fail and calls 1 and 5 go through.
        if (f->seen_ >= f->first_ && f->seen_ < f->first_ + f->count_) {
            // SIGKILL cannot be caught, so the process ends before the real call is made.
            if (f->stops_)
                ::raise(SIGKILL);
            // The loop goes on after a failure so that every matching object still counts this
            // call.
            error = EIO;
        }
    }
    return error;
}

}  // namespace testsupport

namespace {

// -1 with errno set for a flush that fails now; 0 for one that goes through.
int failedFlush(int fd)
{
    const int ofFile = testsupport::fileCallFailure(testsupport::FileCall::Flush, fd);
    // A per-file failure is chosen before the kind-wide one; both add to failedFlushes.
    if (const int error = ofFile ? ofFile : failure(fd)) {
        ++failedFlushes;
        errno = error;
        return -1;
    }
    return 0;
}

}  // namespace

extern "C" int fsync(int fd)
{
    if (failedFlush(fd) != 0)
        return -1;
    // Looked up once, on the first call.
    static const auto call = real<int (*)(int)>("fsync");
    return call(fd);
}

// The database engine flushes its files with fdatasync.
extern "C" int fdatasync(int fd)
{
    if (failedFlush(fd) != 0)
        return -1;
    static const auto call = real<int (*)(int)>("fdatasync");
    return call(fd);
}

extern "C" int flock(int fd, int operation) noexcept
{
    // Every flock is refused, whatever the descriptor or operation.
    if (refusingLocks) {
        errno = ENOLCK;
        return -1;
    }
    static const auto call = real<int (*)(int, int)>("flock");
    return call(fd, operation);
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (refusingReservations) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto call = real<int (*)(int, int, off_t, off_t)>("fallocate");
    return call(fd, mode, offset, length);
}

namespace {

// True, with errno set, for a call on a file that fails now.
bool failedFileCall(testsupport::FileCall call, int fd)
{
    const int error = testsupport::fileCallFailure(call, fd);
    if (error)
        errno = error;
    return error != 0;
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t at)
{
    if (failedFileCall(testsupport::FileCall::Write, fd))
        return -1;
    static const auto call = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return call(fd, bytes, count, at);
}

extern "C" int ftruncate(int fd, off_t length) noexcept
{
    if (failedFileCall(testsupport::FileCall::Cut, fd))
        return -1;
    static const auto call = real<int (*)(int, off_t)>("ftruncate");
    return call(fd, length);
}

namespace testsupport {

FailingFileCalls::FailingFileCalls(FileCall call, const std::filesystem::path& file, int first, int count)
    : call_(call), file_(std::filesystem::weakly_canonical(file)), first_(first), count_(count)
{
    failingFiles.push_back(this);
}

FailingFileCalls::~FailingFileCalls() { std::erase(failingFiles, this); }

RefusedReservations::RefusedReservations() { refusingReservations = true; }

RefusedReservations::~RefusedReservations() { refusingReservations = false; }

RefusedLocks::RefusedLocks() { refusingLocks = true; }

RefusedLocks::~RefusedLocks() { refusingLocks = false; }

FailingFlushes::FailingFlushes(FlushFailure kind)
{
    failing = kind;
    // The count restarts here, so failed() covers only this object's lifetime; the destructor
    // clears the kind but leaves the count.
    failedFlushes = 0;
}

FailingFlushes::~FailingFlushes() { failing.reset(); }

int FailingFlushes::failed() const { return failedFlushes; }

}  // namespace testsupport
