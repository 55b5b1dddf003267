#include "platform/engine_memory.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::enginememory {

namespace {

// Each block is preceded by its size, as the engine's own allocator keeps
// it; 16 bytes keep the block aligned as malloc aligns it.
constexpr std::size_t kHeader = 16;

// A page block of the engine's page cache: a page of 4,096 bytes (the
// size the system's databases keep) and the cache's own few hundred bytes
// beside it.
constexpr std::size_t kPageBlockLeast = 4096;
constexpr std::size_t kPageBlockMost = 4096 + 1024;

std::size_t rounded(int n) { return (static_cast<std::size_t>(n) + 7) & ~std::size_t(7); }

std::size_t& sizeOf(void* block) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader); }

bool isPageBlock(std::size_t size) { return size > kPageBlockLeast && size <= kPageBlockMost; }

// The freed page blocks kept, a list for each size (the engine's blocks
// come in one or two sizes), linked through their own bytes.
class Kept {
public:
    void* take(std::size_t size)
    {
        const std::lock_guard lock(mutex_);
        for (Bin& bin : bins_) {
            if (bin.size == size && bin.first) {
                void* block = bin.first;
                std::memcpy(&bin.first, block, sizeof(void*));
                --bin.count;
                bytes_ -= size;
                ++reused_;
                return block;
            }
        }
        return nullptr;
    }

    bool keep(void* block, std::size_t size)
    {
        const std::lock_guard lock(mutex_);
        if (bytes_ + size > kMostKeptBytes)
            return false;
        Bin& bin = binFor(size);
        bin.size = size;
        std::memcpy(block, &bin.first, sizeof(void*));
        bin.first = block;
        ++bin.count;
        bytes_ += size;
        return true;
    }

    Counts counts()
    {
        const std::lock_guard lock(mutex_);
        return {reused_, bytes_};
    }

private:
    struct Bin {
        std::size_t size = 0;
        void* first = nullptr;
        std::size_t count = 0;
    };

    // The list of blocks of `size`; else an empty one; else the one that
    // holds the fewest, its blocks given back to the heap: a few blocks of
    // other sizes near a page's that the engine freed first (a statement's,
    // a sorter's) never keep its pages out for good.
    Bin& binFor(std::size_t size)
    {
        Bin* fewest = &bins_[0];
        for (Bin& bin : bins_)
            if (bin.size == size)
                return bin;
        for (Bin& bin : bins_) {
            if (!bin.first)
                return bin;
            if (bin.count < fewest->count)
                fewest = &bin;
        }
        while (void* block = fewest->first) {
            std::memcpy(&fewest->first, block, sizeof(void*));
            std::free(static_cast<char*>(block) - kHeader);
            bytes_ -= fewest->size;
        }
        fewest->count = 0;
        return *fewest;
    }
    std::mutex mutex_;
    Bin bins_[4];
    std::size_t bytes_ = 0;
    std::uint64_t reused_ = 0;
};

Kept& kept()
{
    static Kept* k = new Kept;  // never destroyed: the engine may free after exit's destructors
    return *k;
}

void* fromHeap(std::size_t size)
{
    void* raw = std::malloc(size + kHeader);
    if (!raw)
        return nullptr;
    void* block = static_cast<char*>(raw) + kHeader;
    sizeOf(block) = size;
    return block;
}

void* allocate(int n)
{
    if (n <= 0)
        return nullptr;
    const std::size_t size = rounded(n);
    if (isPageBlock(size))
        if (void* block = kept().take(size))
            return block;
    return fromHeap(size);
}

void release(void* block)
{
    if (!block)
        return;
    const std::size_t size = sizeOf(block);
    if (isPageBlock(size) && kept().keep(block, size))
        return;
    std::free(static_cast<char*>(block) - kHeader);
}

void* reallocate(void* block, int n)
{
    if (n <= 0)
        return nullptr;
    const std::size_t size = rounded(n);
    void* raw = std::realloc(static_cast<char*>(block) - kHeader, size + kHeader);
    if (!raw)
        return nullptr;
    void* moved = static_cast<char*>(raw) + kHeader;
    sizeOf(moved) = size;
    return moved;
}

int sizeOfBlock(void* block) { return block ? static_cast<int>(sizeOf(block)) : 0; }
int roundUp(int n) { return static_cast<int>(rounded(n)); }
int start(void*) { return SQLITE_OK; }
void stop(void*) {}

}  // namespace

void install()
{
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {allocate, release, reallocate, sizeOfBlock,
                                                    roundUp,  start,   stop,       nullptr};
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK)
            return false;
        // A connection's pages one block each, not a first few in one bulk
        // block that would be freed at its close.
        (void)sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)installed;
}

Counts counts() { return kept().counts(); }

}  // namespace platform::enginememory
