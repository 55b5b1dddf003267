#include "common/failing_flush.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<testsupport::FlushFailure> failing;
int failedFlushes = 0;
std::optional<testsupport::AccessChange> refusing;
int refusedChanges = 0;
bool refusingLocks = false;

bool isTemporaryFile(int fd)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 && std::string(target, static_cast<std::size_t>(n)).ends_with(".tmp");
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
        return (flags & O_ACCMODE) != O_RDWR && isTemporaryFile(fd) ? EIO : 0;
    case testsupport::FlushFailure::ReadOnlyHandles: return (flags & O_ACCMODE) == O_RDONLY ? EACCES : 0;
    }
    return 0;
}

// Is a change of this kind refused now (counted when it is)?
bool refuses(int fd, testsupport::AccessChange kind)
{
    using testsupport::AccessChange;
    if (!refusing || (*refusing != AccessChange::Both && *refusing != kind) || !isTemporaryFile(fd))
        return false;
    ++refusedChanges;
    errno = EPERM;
    return true;
}

template <class Call>
Call real(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd)
{
    if (const int error = failure(fd)) {
        ++failedFlushes;
        errno = error;
        return -1;
    }
    static const auto call = real<int (*)(int)>("fsync");
    return call(fd);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept
{
    if (refuses(fd, testsupport::AccessChange::Owner))
        return -1;
    static const auto call = real<int (*)(int, uid_t, gid_t)>("fchown");
    return call(fd, owner, group);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    if (refuses(fd, testsupport::AccessChange::Permissions))
        return -1;
    static const auto call = real<int (*)(int, mode_t)>("fchmod");
    return call(fd, mode);
}

extern "C" int flock(int fd, int operation) noexcept
{
    if (refusingLocks) {
        errno = ENOLCK;
        return -1;
    }
    static const auto call = real<int (*)(int, int)>("flock");
    return call(fd, operation);
}

namespace testsupport {

RefusedLocks::RefusedLocks() { refusingLocks = true; }

RefusedLocks::~RefusedLocks() { refusingLocks = false; }

RefusedAccessChanges::RefusedAccessChanges(AccessChange refused)
{
    refusing = refused;
    refusedChanges = 0;
}

RefusedAccessChanges::~RefusedAccessChanges() { refusing.reset(); }

int RefusedAccessChanges::refused() const { return refusedChanges; }

FailingFlushes::FailingFlushes(FlushFailure kind)
{
    failing = kind;
    failedFlushes = 0;
}

FailingFlushes::~FailingFlushes() { failing.reset(); }

int FailingFlushes::failed() const { return failedFlushes; }

}  // namespace testsupport
