#include "common/failing_flush.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

std::optional<testsupport::FlushFailure> failing;
int failedFlushes = 0;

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

}  // namespace

extern "C" int fsync(int fd)
{
    if (const int error = failure(fd)) {
        ++failedFlushes;
        errno = error;
        return -1;
    }
    using Call = int (*)(int);
    static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace testsupport {

FailingFlushes::FailingFlushes(FlushFailure kind)
{
    failing = kind;
    failedFlushes = 0;
}

FailingFlushes::~FailingFlushes() { failing.reset(); }

int FailingFlushes::failed() const { return failedFlushes; }

}  // namespace testsupport
