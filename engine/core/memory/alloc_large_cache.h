#pragma once

// Released large blocks kept mapped for reuse. Allocating, touching and
// freeing a multi-megabyte frame over and over would otherwise pay a fresh
// mapping and a page fault per page every time. The cache is bounded in bytes
// and in entries; the oldest entries leave first. It holds no lock: the heap
// calls it under its own, and unmaps what leaves the cache outside it.

#include <cstddef>

#include "core/memory/alloc_layout.h"

namespace CORE::ALLOC {

class LARGE_CACHE {
public:
    static constexpr std::size_t kSlots = 16;

    constexpr explicit LARGE_CACHE(std::size_t limitBytes = 0) noexcept : limitBytes_(limitBytes) {}

    std::size_t Count() const noexcept { return count_; }
    std::size_t HeldBytes() const noexcept { return heldBytes_; }

    // The smallest cached mapping of at least `mapBytes` and at most twice
    // that, taken out of the cache; null when none fits.
    LARGE_HEADER* Take(std::size_t mapBytes) noexcept;

    // Keeps `block` (its mapping whole) unless it alone exceeds the limit.
    // Older entries pushed out to make room are stored in `evicted`, their
    // number returned through `evictedCount`; the caller unmaps them.
    bool Put(LARGE_HEADER* block, LARGE_HEADER* (&evicted)[kSlots], std::size_t& evictedCount) noexcept;

    // Empties the cache into `out` and keeps nothing from now on.
    std::size_t Close(LARGE_HEADER* (&out)[kSlots]) noexcept;

private:
    void RemoveAt(std::size_t index) noexcept;

    std::size_t limitBytes_;
    std::size_t heldBytes_ = 0;
    std::size_t count_ = 0;
    LARGE_HEADER* entries_[kSlots] = {};  // oldest first
};

}  // namespace CORE::ALLOC
