#pragma once

// Released large blocks kept mapped for reuse. Allocating, touching and
// freeing a multi-megabyte frame over and over would otherwise pay a fresh
// mapping and a page fault per page every time.
//
// The cache holds whole mappings and pieces of them: a request takes the
// smallest cached piece that holds it and leaves the rest in the cache, and a
// released block merges with the cached pieces it borders, so a long-lived
// block never pins more than its own pages. The cache is bounded in bytes and
// in entries; the oldest entries leave first. It holds no lock: the heap
// calls it under its own and unmaps what leaves the cache outside it.

#include <cstddef>

#include "core/memory/alloc_layout.h"

namespace CORE::ALLOC {

class LARGE_CACHE {
public:
    static constexpr std::size_t kSlots = 16;
    // A rest smaller than this stays with the block it was cut from.
    static constexpr std::size_t kMinPiece = 0x40000;

    constexpr explicit LARGE_CACHE(std::size_t limitBytes = 0) noexcept : limitBytes_(limitBytes) {}

    std::size_t Count() const noexcept { return count_; }
    std::size_t HeldBytes() const noexcept { return heldBytes_; }

    // A mapping of at least `mapBytes` cut from the smallest cached piece that
    // holds it (header marker and links not set); null when none does.
    LARGE_HEADER* Take(std::size_t mapBytes) noexcept;

    // Keeps the released `block`, merged with the cached pieces it borders.
    // Older entries pushed out to make room are stored in `evicted`, their
    // number in `evictedCount`; the caller unmaps them. Returns the (merged)
    // range the caller must unmap when it alone exceeds the limit, else null.
    LARGE_HEADER* Put(LARGE_HEADER* block, LARGE_HEADER* (&evicted)[kSlots],
                      std::size_t& evictedCount) noexcept;

    // Empties the cache into `out` and keeps nothing from now on.
    std::size_t Close(LARGE_HEADER* (&out)[kSlots]) noexcept;

private:
    void Add(LARGE_HEADER* piece) noexcept;
    void RemoveAt(std::size_t index) noexcept;
    // Merges `block` with one cached neighbour; false when it has none.
    bool MergeOnce(LARGE_HEADER*& block) noexcept;

    std::size_t limitBytes_;
    std::size_t heldBytes_ = 0;
    std::size_t count_ = 0;
    LARGE_HEADER* entries_[kSlots] = {};  // oldest first
};

}  // namespace CORE::ALLOC
