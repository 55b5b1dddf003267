#pragma once
// The memory the database engine works in. Its page cache takes a block of
// the heap for every page a connection reads and frees them all when the
// connection closes; freed at the heap's top, they went back to the system
// whenever no other block lay above them, and the next open faulted them
// in again, so that what an open cost depended on where unrelated blocks
// had landed. The engine's blocks of a page's size are kept for the
// program's life instead, up to a bound, and handed out again at the next
// open; everything else comes from the heap as before. Nothing of it holds
// a lock on any database.

#include <cstddef>
#include <cstdint>

namespace platform::enginememory {

// How many bytes of the engine's freed page blocks are kept at the most:
// the engine's default cache of four connections. A long run's larger
// cache takes its pages from the heap beyond that, and gives them back.
inline constexpr std::size_t kMostKeptBytes = 4 * 2000 * 1024;

// Gives the engine its memory: once, before the engine is first used (its
// settings take only then); where it was used before, it keeps its own.
void install();

struct Counts {
    std::uint64_t reused = 0;     // page blocks handed out again
    std::size_t keptBytes = 0;    // of freed page blocks, kept now
};
Counts counts();

}  // namespace platform::enginememory
