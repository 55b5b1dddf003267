/*
 * Raises a connection's SQLite page cache for a long run of work and puts the saved setting back
 * when the object is destroyed. The constructor saves the current cache_size, takes a target from
 * the file's size and the machine's memory through workCacheKibibytes, and sets it only when that
 * target is larger than the current cache in KiB. A kibibytes_ of zero means nothing was changed,
 * and the destructor then leaves the connection alone.
 */
#include "platform/work_cache.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr std::uintmax_t kMaxCacheBytes = std::uintmax_t(1) << 30;

std::uintmax_t physicalMemory()
{
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    // Zero means the memory size is unknown; workCacheKibibytes then skips the memory limit.
    return GlobalMemoryStatusEx(&status) ? static_cast<std::uintmax_t>(status.ullTotalPhys) : 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(pageSize) : 0;
#endif
}

// PRAGMA takes no bound values; the size is a number of our own making.
void setCacheSize(Database& db, std::int64_t value)
{
    db.exec("PRAGMA cache_size = " + std::to_string(value));
}

}  // namespace

std::int64_t workCacheKibibytes(std::uintmax_t fileBytes, std::uintmax_t memoryBytes)
{
    // Example: a 3 GiB file on an 8 GiB machine gives min(3 GiB, 1 GiB) = 1 GiB, then min(1 GiB, 2
    // GiB) = 1 GiB, which is 1048576 KiB.
    std::uintmax_t bytes = std::min(fileBytes, kMaxCacheBytes);
    if (memoryBytes != 0)
        bytes = std::min(bytes, memoryBytes / 4);
    return static_cast<std::int64_t>(bytes / 1024);
}

WorkCache::WorkCache(Database& db) : db_(db), previous_(db.scalar("PRAGMA cache_size"))
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(db.path(), ec);
    // If the file size cannot be read, the target is 0 KiB, which never exceeds the current cache,
    // so the cache stays as it was.
    kibibytes_ = workCacheKibibytes(ec ? 0 : size, physicalMemory());
    // A negative cache_size counts KiB, a positive one pages.
    const std::int64_t own = previous_.toInt64();
    // Example: 2000 pages of 4096 bytes make 8000 KiB.
    const std::int64_t ownKibibytes = own < 0 ? -own : own * db.scalar("PRAGMA page_size").toInt64() / 1024;
    if (kibibytes_ > ownKibibytes)
        setCacheSize(db_, -kibibytes_);
    else
        kibibytes_ = 0;
}

WorkCache::~WorkCache()
{
    if (kibibytes_ == 0)
        return;
    // A destructor must not throw, so any failure here is swallowed.
    try {
        setCacheSize(db_, previous_.toInt64());
    } catch (...) {
        // The connection keeps the larger cache until it closes.
    }
}

}  // namespace platform
