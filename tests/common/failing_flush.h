#pragma once
// Flushes that fail, for the tests of what a failed flush stops. The test
// programs that use this replace the C library's fsync: every call passes
// through unless a FailingFlushes is alive, and then the flushes of its kind
// fail.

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

}  // namespace testsupport
