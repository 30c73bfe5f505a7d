#pragma once

// One engine heap: size-class pools, the best-fit medium heap over 1 MiB
// regions with one region kept in reserve, and the list of large blocks.
// The process-wide heap behind CORE::Allocate is one of these; tests make
// their own to watch exact behaviour. A heap is constant-initialised and
// trivially destructible, so it serves static constructors and destructors;
// ReleaseAll gives everything back to the system. A heap made with a
// large-block cache limit keeps released large blocks mapped, up to that many
// bytes, and hands them out again (see LARGE_CACHE).

#include <cstddef>

#include "core/memory/alloc_free_tree.h"
#include "core/memory/alloc_large_cache.h"
#include "core/memory/alloc_layout.h"
#include "core/memory/alloc_spin_lock.h"
#include "core/memory/allocator.h"

namespace CORE::ALLOC {

class HEAP {
public:
    constexpr HEAP() = default;
    constexpr explicit HEAP(std::size_t largeCacheBytes) noexcept : largeCache_(largeCacheBytes) {}
    HEAP(const HEAP&) = delete;
    HEAP& operator=(const HEAP&) = delete;

    void* Allocate(std::size_t size) noexcept;
    void Deallocate(void* block) noexcept;
    void* AllocateAligned(std::size_t size, std::size_t alignment) noexcept;

    ALLOCATOR_STATS Stats() const noexcept;
    // Unmaps every region and large block; all blocks of this heap die.
    void ReleaseAll() noexcept;
    // Unmaps the cached large blocks and caches none from now on (shut-down).
    void CloseLargeCache() noexcept;

private:
    void* SmallAllocate(std::size_t size) noexcept;
    void SmallRelease(SLOT_HEADER* slot) noexcept;
    void LinkPage(POOL_PAGE* page) noexcept;
    void UnlinkPage(POOL_PAGE* page) noexcept;

    void* MediumAllocate(std::size_t size) noexcept;
    void MediumRelease(BLOCK_HEADER* block) noexcept;
    bool AddRegion() noexcept;
    std::size_t PayloadBytes(BLOCK_HEADER* block) const noexcept;

    void* LargeAllocate(std::size_t size) noexcept;
    void LargeRelease(LARGE_HEADER* block) noexcept;
    void LinkLarge(LARGE_HEADER* block) noexcept;
    void UnlinkLarge(LARGE_HEADER* block) noexcept;

    mutable SPIN_LOCK lock_;
    POOL_PAGE* classPages_[kSizeClassCount] = {};  // pages with room, per class
    FREE_TREE tree_;
    BLOCK_HEADER* reserve_ = nullptr;  // a wholly free region kept for reuse
    LARGE_HEADER* newestLarge_ = nullptr;
    LARGE_CACHE largeCache_;
    ALLOCATOR_STATS stats_;
};

}  // namespace CORE::ALLOC
