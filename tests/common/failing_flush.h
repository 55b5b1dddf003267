#pragma once
// Flushes and locks that fail, for the tests of what such a failure stops.
// The test programs that use this replace the C library's fsync, fdatasync
// and flock: every call passes through unless a FailingFlushes (a
// RefusedLocks) is alive, and then the calls of its kind fail.

namespace testsupport {

enum class FlushFailure {
    // A flush of a temporary file ("<name>.tmp") fails as a device I/O
    // error, unless the database engine asks for it (it opens its files for
    // reading and writing): the flush of a finished copy fails.
    TemporaryCopies,
    // Any flush through a read-only descriptor is refused (EACCES), as a
    // network share refuses a flush through a handle without write access.
    ReadOnlyHandles,
    // The database engine's flush of a database file ("<name>.db") or of its
    // journal ("<name>.db-journal") fails as a device I/O error.
    DatabaseFiles,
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

// Every flock refused as a file system without locks refuses it (ENOLCK).
class RefusedLocks {
public:
    RefusedLocks();
    ~RefusedLocks();
    RefusedLocks(const RefusedLocks&) = delete;
    RefusedLocks& operator=(const RefusedLocks&) = delete;
};

}  // namespace testsupport
