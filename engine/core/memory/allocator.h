#pragma once

// The engine allocator. Every block handed out is 16-byte aligned and carries
// its requested size in the word just before it; Deallocate picks the release
// path from that word alone, so no caller may overwrite it.
//
//   0 .. 512 bytes          size-class pools (pool pages live in the medium heap)
//   513 .. 0x40000 bytes    best-fit heap over 1 MiB regions
//   above 0x40000 bytes     straight from the operating system; released ones
//                           are kept mapped for reuse, 64 MiB at most, until
//                           the process ends
//
// All entry points are thread-safe (one short lock); the global operator new
// and delete forward here unless the build keeps the system allocator
// (OXLIN_SYSTEM_ALLOCATOR).

#include <cstddef>
#include <cstdint>

namespace CORE {

inline constexpr std::size_t kSmallBlockLimit = 512;       // largest small request
inline constexpr std::size_t kMediumBlockLimit = 0x40000;  // largest medium request
inline constexpr std::size_t kBlockAlignment = 16;         // alignment of every block

// Returns a block of at least `size` bytes, or null when the system refuses
// memory. Never throws.
void* Allocate(std::size_t size) noexcept;

// Returns a block from Allocate or AllocateAligned. Null is ignored. The
// block's header words are checked in every build: a pointer the heap did not
// hand out, or a block released twice, ends with the fatal error (the
// second release of a large block, whose memory went back to the system,
// faults instead, unless the heap still keeps it mapped for reuse).
void Deallocate(void* block) noexcept;

// Like Allocate, for a power-of-two alignment; blocks are released with
// Deallocate. Null for a bad alignment or when memory is exhausted.
void* AllocateAligned(std::size_t size, std::size_t alignment) noexcept;

// The size that was asked for when `block` was allocated.
std::size_t RequestedSize(const void* block) noexcept;

// Counters of one heap. The per-path counts are of callers' requests (pool
// pages and regions taken internally are counted as pages and regions).
struct ALLOCATOR_STATS {
    std::uint64_t smallAllocs = 0;
    std::uint64_t smallFrees = 0;
    std::uint64_t mediumAllocs = 0;
    std::uint64_t mediumFrees = 0;
    std::uint64_t largeAllocs = 0;
    std::uint64_t largeFrees = 0;
    std::size_t pages = 0;              // pool pages held
    std::size_t regions = 0;            // medium-heap regions held, the reserve included
    bool reserveHeld = false;           // a wholly free region is kept for reuse
    std::size_t freeBlocks = 0;         // free medium blocks waiting in the best-fit tree
    std::size_t largeBlocks = 0;        // large blocks live
    std::size_t systemBytes = 0;        // bytes currently mapped from the system, the cache included
    std::size_t cachedLargeBlocks = 0;  // released large blocks kept mapped for reuse
    std::size_t cachedLargeBytes = 0;
};

// Counters of the process-wide heap behind Allocate.
ALLOCATOR_STATS GetAllocatorStats() noexcept;

// Bytes of released large blocks the process-wide heap keeps mapped for reuse.
inline constexpr std::size_t kLargeCacheBytes = std::size_t{64} << 20;

// Unmaps the large blocks the process-wide heap keeps for reuse and keeps none
// from then on. Runs by itself when static objects are destroyed at exit.
void CloseLargeBlockCache() noexcept;

}  // namespace CORE

// Release function paired with `operator new` in allocator tables (strings):
// the global operator delete, whichever allocator the build uses.
void GlobalOperatorDelete(void* block) noexcept;
