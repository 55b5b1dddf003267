#pragma once
// Flushes, access changes and locks that fail, for the tests of what such a
// failure stops. The test programs that use this replace the C library's
// fsync, fchown, fchmod and flock: every call passes through unless a
// FailingFlushes (a RefusedAccessChanges, a RefusedLocks) is alive, and then
// the calls of its kind fail.

namespace testsupport {

enum class FlushFailure {
    // A flush of a temporary file ("<name>.tmp") fails as a device I/O
    // error, unless the database engine asks for it (it opens its files for
    // reading and writing): the flush of a finished copy fails.
    TemporaryCopies,
    // Any flush through a read-only descriptor is refused (EACCES), as a
    // network share refuses a flush through a handle without write access.
    ReadOnlyHandles,
};

class FailingFlushes {
public:
    explicit FailingFlushes(FlushFailure kind);
    ~FailingFlushes();
    FailingFlushes(const FailingFlushes&) = delete;
    FailingFlushes& operator=(const FailingFlushes&) = delete;

    // The flushes failed since this was made.
    int failed() const;
};

// The owner (fchown) or the permissions (fchmod) of a temporary file
// ("<name>.tmp") refused as a share or a file system refuses them (EPERM),
// through its descriptor; a path's chown and chmod pass through.
enum class AccessChange { Owner, Permissions, Both };

class RefusedAccessChanges {
public:
    explicit RefusedAccessChanges(AccessChange refused);
    ~RefusedAccessChanges();
    RefusedAccessChanges(const RefusedAccessChanges&) = delete;
    RefusedAccessChanges& operator=(const RefusedAccessChanges&) = delete;

    // The changes refused since this was made.
    int refused() const;
};

// Every flock refused as a file system without locks refuses it (ENOLCK).
class RefusedLocks {
public:
    RefusedLocks();
    ~RefusedLocks();
    RefusedLocks(const RefusedLocks&) = delete;
    RefusedLocks& operator=(const RefusedLocks&) = delete;
};

}  // namespace testsupport
