#pragma once
// A page cache sized to one long run of work on a database (the delete of
// a year of sales lines, a compaction), so that it does not read the same
// index pages again and again through the small default cache. The
// connection's own size comes back when it ends.

#include "platform/database.h"

#include <cstdint>

namespace platform {

class WorkCache {
public:
    // As large as the database file, within a quarter of the machine's
    // memory and 1 GiB; never smaller than the connection's own cache.
    explicit WorkCache(Database& db);
    ~WorkCache();
    WorkCache(const WorkCache&) = delete;
    WorkCache& operator=(const WorkCache&) = delete;

    // The cache it set, in KiB.
    std::int64_t kibibytes() const { return kibibytes_; }

private:
    Database& db_;
    Value previous_;
    std::int64_t kibibytes_ = 0;
};

// The cache WorkCache gives a file of `fileBytes` on a machine of
// `memoryBytes` (0: not known), in KiB.
std::int64_t workCacheKibibytes(std::uintmax_t fileBytes, std::uintmax_t memoryBytes);

}  // namespace platform
