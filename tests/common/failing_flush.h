#pragma once
// Flushes, locks and reservations of room that fail, for the tests of what
// such a failure stops, and calls at which the program stops (killed). The test programs that use this replace the C
// library's fsync, fdatasync, flock, fallocate, pwrite and ftruncate: every
// call passes through unless a FailingFlushes or FailingFileCalls (a
// RefusedLocks, a RefusedReservations) is alive, and then the calls of its
// kind fail.

#include <filesystem>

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

// The calls on one file that fail.
enum class FileCall {
    Flush,  // fsync, fdatasync
    Write,  // pwrite
    Cut,    // ftruncate
};

// Calls of one kind on one file fail as device I/O errors, as a disk that
// errs now and then: of those made from now on, the `first`-th (counting
// from 1) and the `count` - 1 after it; the others go through. Several can
// be alive at once, for one file and kind too: each counts the calls, and a
// call fails where any of them fails it.
class FailingFileCalls {
public:
    FailingFileCalls(FileCall call, const std::filesystem::path& file, int first, int count = 1);
    ~FailingFileCalls();
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

protected:
    bool stops_ = false;  // the call stops the program in place of failing

private:
    FileCall call_;
    std::filesystem::path file_;
    int first_;
    int count_;
    int seen_ = 0;
    friend int fileCallFailure(FileCall call, int fd);
};

// The `nth` call of one kind on one file stops the program there (it is
// killed, SIGKILL), before the call is made: a run killed at that step.
class StoppingFileCall : public FailingFileCalls {
public:
    StoppingFileCall(FileCall call, const std::filesystem::path& file, int nth) : FailingFileCalls(call, file, nth)
    {
        stops_ = true;
    }
};

// The flushes of one file, so.
class FailingFileFlushes : public FailingFileCalls {
public:
    FailingFileFlushes(const std::filesystem::path& file, int first, int count = 1)
        : FailingFileCalls(FileCall::Flush, file, first, count)
    {}
};

// Every flock refused as a file system without locks refuses it (ENOLCK).
class RefusedLocks {
public:
    RefusedLocks();
    ~RefusedLocks();
    RefusedLocks(const RefusedLocks&) = delete;
    RefusedLocks& operator=(const RefusedLocks&) = delete;
};

// Every fallocate refused as a file system that reserves no room ahead
// refuses it (EOPNOTSUPP).
class RefusedReservations {
public:
    RefusedReservations();
    ~RefusedReservations();
    RefusedReservations(const RefusedReservations&) = delete;
    RefusedReservations& operator=(const RefusedReservations&) = delete;
};

}  // namespace testsupport
