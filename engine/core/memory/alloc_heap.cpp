/*
 * Hands out memory from three tiers that feed each other: small slots are cut from pages, pages
 * and medium blocks are cut from regions, and regions and large blocks are system mappings.
 * Allocate picks the tier by size, and Deallocate finds it again from the size word just before
 * the payload. One lock guards the page lists, tree, cache, block list and counters. The small and
 * medium methods expect it to be held already, while LargeAllocate, LargeRelease and
 * CloseLargeCache take it themselves.
 */
#include "core/memory/alloc_heap.h"

#include <cstdint>
#include <limits>
#include <mutex>

#include "core/base/fatal_error.h"
#include "platform/system/virtual_memory.h"

namespace CORE::ALLOC {

namespace {

using LOCK = std::lock_guard<SPIN_LOCK>;

char* Bytes(void* p) {
    return static_cast<char*>(p);
}

// A release that does not match a live block of this heap: a foreign
// pointer, a second release or an overwritten header. Called without the
// lock held, so the fatal error may allocate.
[[noreturn]] void BadRelease(const void* block, const char* what) noexcept {
    CORE::FatalError("engine allocator: %s (block %p)", what, block);
}

// Null counts as misaligned, so a null page or underlying pointer ends in BadRelease before it is
// read through.
bool Aligned(const void* p) {
    return p != nullptr && reinterpret_cast<std::uintptr_t>(p) % kBlockAlignment == 0;
}

// The cheap checks of a release, in every build: the markers of the block's
// headers and, for a pooled slot, that it lies on a slot of its page.
void CheckSmallRelease(const SLOT_HEADER* slot) noexcept {
    const POOL_PAGE* page = slot->page;
    if (!Aligned(page) || page->marker != kPageMarker)
        BadRelease(slot + 1, "small block with a broken page");
    const std::size_t stride = SlotStride(page->slotSize);
    const char* first = reinterpret_cast<const char*>(page + 1);
    const char* at = reinterpret_cast<const char*>(slot);
    // With a stride of 48 and a capacity of 10, offset 96 is slot 2, offset 100 fails the
    // remainder test and offset 480 fails as slot 10. `at < first` is tested first because a
    // negative offset would become a huge unsigned one.
    if (at < first || static_cast<std::size_t>(at - first) % stride != 0 ||
        static_cast<std::size_t>(at - first) / stride >= page->capacity)
        BadRelease(slot + 1, "small block outside its page");
}

void CheckMediumRelease(const BLOCK_HEADER* block) noexcept {
    if (block->marker != kBlockMarker || block->inUse != 1)
        BadRelease(block + 1, "medium block not in use");
}

void CheckLargeRelease(const LARGE_HEADER* block) noexcept {
    if (block->marker == kCachedLargeMarker)
        BadRelease(block + 1, "large block released twice");
    if (block->marker != kLargeMarker)
        BadRelease(block + 1, "large block with a broken header");
}

// Large-block memory straight from the system, header filled except links.
LARGE_HEADER* MapLarge(std::size_t size) noexcept {
    const std::size_t mapBytes = MapBytesFor(size);
    // The unit count is stored in 32 bits, so a mapping with more units is refused before the cast
    // could cut it short.
    if (mapBytes / kMapUnit > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    auto* block = static_cast<LARGE_HEADER*>(platform::AllocateMemory(mapBytes));
    if (!block)
        return nullptr;
    block->newer = block->older = nullptr;
    block->marker = kLargeMarker;
    block->mapUnits = static_cast<std::uint32_t>(mapBytes / kMapUnit);
    block->size = size;
    return block;
}

void UnmapLarge(LARGE_HEADER* block) noexcept {
    platform::ReleaseMemory(block, MappedBytes(block));
}

void UnmapAll(LARGE_HEADER* const* blocks, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) UnmapLarge(blocks[i]);
}

}  // namespace

// ---- dispatch -------------------------------------------------------------

void* HEAP::Allocate(std::size_t size) noexcept {
    if (size > kMediumBlockLimit)
        return size > kMaxRequest ? nullptr : LargeAllocate(size);
    LOCK lock(lock_);
    if (size <= kSmallBlockLimit) {
        void* block = SmallAllocate(size);
        if (block)
            ++stats_.smallAllocs;
        return block;
    }
    void* block = MediumAllocate(size);
    if (block)
        ++stats_.mediumAllocs;
    return block;
}

void HEAP::Deallocate(void* block) noexcept {
    if (!block)
        return;
    if (!Aligned(block))
        BadRelease(block, "misaligned block");
    // The word holds either a requested size or one of two sentinels, kAlignedTag and kFreedSlot.
    // Both are dealt with before the size comparisons, which would otherwise take them for sizes.
    std::size_t size = SizeWord(block);
    if (size == kAlignedTag) {
        block = static_cast<void**>(block)[-2];
        if (!Aligned(block))
            BadRelease(block, "aligned block with a broken header");
        size = SizeWord(block);
    }
    if (size == kFreedSlot)
        BadRelease(block, "small block released twice");
    if (size > kMediumBlockLimit) {
        LargeRelease(reinterpret_cast<LARGE_HEADER*>(block) - 1);
        return;
    }
    if (size <= kSmallBlockLimit)
        CheckSmallRelease(static_cast<SLOT_HEADER*>(block) - 1);
    else
        CheckMediumRelease(static_cast<BLOCK_HEADER*>(block) - 1);
    LOCK lock(lock_);
    if (size <= kSmallBlockLimit) {
        SmallRelease(static_cast<SLOT_HEADER*>(block) - 1);
        ++stats_.smallFrees;
    } else {
        MediumRelease(static_cast<BLOCK_HEADER*>(block) - 1);
        ++stats_.mediumFrees;
    }
}

void* HEAP::AllocateAligned(std::size_t size, std::size_t alignment) noexcept {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 is 32 and
    // is refused.
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (alignment <= kBlockAlignment)
        return Allocate(size);
    if (size > kMaxRequest || alignment > kMaxRequest)
        return nullptr;
    // The underlying block leaves room for two words (underlying pointer and
    // tag) before the aligned address.
    char* raw = static_cast<char*>(Allocate(size + alignment));
    if (!raw)
        return nullptr;
    // With 8-byte pointers, raw at 0x1000 and an alignment of 64, 0x1010 rounds up to 0x1040. The
    // two words go to 0x1030 and 0x1038, and exactly `size` bytes remain for the caller.
    auto aligned = RoundUp(reinterpret_cast<std::uintptr_t>(raw) + 2 * sizeof(void*), alignment);
    void** words = reinterpret_cast<void**>(aligned);
    words[-2] = raw;
    reinterpret_cast<std::size_t*>(aligned)[-1] = kAlignedTag;
    return words;
}

ALLOCATOR_STATS HEAP::Stats() const noexcept {
    LOCK lock(lock_);
    ALLOCATOR_STATS s = stats_;
    s.cachedLargeBlocks = largeCache_.Count();
    s.cachedLargeBytes = largeCache_.HeldBytes();
    // The running counter covers only linked blocks, since UnlinkLarge subtracts a block before it
    // enters the cache, so the cached bytes are added here.
    s.systemBytes += s.cachedLargeBytes;
    s.reserveHeld = reserve_ != nullptr;
    s.freeBlocks = tree_.Count();
    return s;
}

// Regions hang in the same list as large blocks, so unmapping that list also frees the pages and
// medium blocks inside them; the page lists, tree and reserve then only need resetting. Pointers
// handed out earlier are dead afterwards. CloseLargeCache locks for itself and so runs before the
// lock is taken.
void HEAP::ReleaseAll() noexcept {
    CloseLargeCache();
    LOCK lock(lock_);
    while (LARGE_HEADER* block = newestLarge_) {
        newestLarge_ = block->older;
        UnmapLarge(block);
    }
    for (POOL_PAGE*& head : classPages_) head = nullptr;
    tree_ = FREE_TREE();
    reserve_ = nullptr;
    stats_ = ALLOCATOR_STATS();
}

// ---- small blocks -----------------------------------------------------------

void HEAP::LinkPage(POOL_PAGE* page) noexcept {
    // A class list holds only pages with a slot to give, so SmallAllocate needs to look at the
    // head alone.
    POOL_PAGE*& head = classPages_[page->classNumber];
    page->prev = nullptr;
    page->next = head;
    if (head)
        head->prev = page;
    head = page;
}

void HEAP::UnlinkPage(POOL_PAGE* page) noexcept {
    POOL_PAGE*& head = classPages_[page->classNumber];
    if (page->prev)
        page->prev->next = page->next;
    else if (head == page)
        head = page->next;
    else
        return;  // not in the list (it was full)
    if (page->next)
        page->next->prev = page->prev;
    page->prev = page->next = nullptr;
}

void* HEAP::SmallAllocate(std::size_t size) noexcept {
    const std::size_t cls = ClassOfRequest(size);
    POOL_PAGE* page = classPages_[cls];
    if (!page) {
        const std::size_t slotSize = kSizeClasses.size[cls];
        page = static_cast<POOL_PAGE*>(MediumAllocate(PageBytes(slotSize)));
        if (!page)
            return nullptr;
        page->marker = kPageMarker;
        page->slotSize = static_cast<std::uint32_t>(slotSize);
        page->capacity = static_cast<std::uint32_t>(PageCapacity(slotSize));
        page->freeHead = nullptr;
        page->freeCount = 0;
        page->neverUsed = page->capacity;
        page->classNumber = static_cast<std::uint32_t>(cls);
        LinkPage(page);
        ++stats_.pages;
    }
    SLOT_HEADER* slot;
    if (page->freeHead) {
        slot = static_cast<SLOT_HEADER*>(page->freeHead);
        // A free slot keeps the pointer to the next free slot in the first word of its payload.
        page->freeHead = *reinterpret_cast<void**>(slot + 1);
        --page->freeCount;
    } else {
        // Never-used slots are carved from the end of the page toward its start.
        --page->neverUsed;
        slot = reinterpret_cast<SLOT_HEADER*>(Bytes(page + 1) + page->neverUsed * SlotStride(page->slotSize));
    }
    slot->page = page;
    slot->size = size;
    // A page with nothing left leaves the list at once, which keeps the head usable for the next
    // call.
    if (!page->freeHead && page->neverUsed == 0)
        UnlinkPage(page);
    return slot + 1;
}

void HEAP::SmallRelease(SLOT_HEADER* slot) noexcept {
    POOL_PAGE* page = slot->page;
    // Sampled before the push below, which makes freeHead non-null and would hide that the page
    // was full.
    const bool wasFull = !page->freeHead && page->neverUsed == 0;
    slot->size = kFreedSlot;
    *reinterpret_cast<void**>(slot + 1) = page->freeHead;
    page->freeHead = slot;
    ++page->freeCount;
    // With capacity 10 and neverUsed 7, three slots were ever handed out, so a freeCount of 3
    // empties the page. If it was also full until now it is in no list, and UnlinkPage leaves it
    // alone.
    if (page->freeCount == page->capacity - page->neverUsed) {
        // Every slot the page ever handed out is back.
        UnlinkPage(page);
        --stats_.pages;
        MediumRelease(reinterpret_cast<BLOCK_HEADER*>(page) - 1);
    } else if (wasFull) {
        LinkPage(page);
    }
}

// ---- medium blocks ----------------------------------------------------------

bool HEAP::AddRegion() noexcept {
    // The reserve region is still linked and counted, so only one from the cache or the system
    // goes through LinkLarge and raises the count.
    BLOCK_HEADER* region = reserve_;
    reserve_ = nullptr;
    if (!region) {
        // A region given back earlier waits in the large-block cache.
        LARGE_HEADER* large = largeCache_.Take(MapBytesFor(kRegionPayload));
        if (large) {
            large->marker = kLargeMarker;
            large->size = kRegionPayload;
        } else {
            large = MapLarge(kRegionPayload);
        }
        if (!large)
            return false;
        LinkLarge(large);
        ++stats_.regions;
        region = reinterpret_cast<BLOCK_HEADER*>(large + 1);
    }
    // The region starts as one free block that names itself as its region; blocks split off later
    // inherit that pointer, which PayloadBytes uses to find the end.
    region->prev = region->next = nullptr;
    region->region = region;
    region->marker = kBlockMarker;
    region->inUse = 0;
    region->reserved = 0;
    region->size = kRegionFirstBlock;
    tree_.Insert(region);
    return true;
}

void* HEAP::MediumAllocate(std::size_t size) noexcept {
    const std::size_t rounded = RoundUp(size, kBlockAlignment);
    BLOCK_HEADER* block = tree_.BestFit(rounded);
    if (!block) {
        if (!AddRegion())
            return nullptr;
        // A fresh region offers one block of kRegionFirstBlock bytes, so callers must not ask for
        // more than that.
        block = tree_.BestFit(rounded);
    }
    tree_.Remove(block);
    block->inUse = 1;
    // A free block of 4096 bytes and a rounded request of 1024 leave 3072; if that exceeds
    // kSplitSlack, the rest becomes a free block of 3072 - kBlockHeader bytes. A smaller surplus
    // stays with the block, and PayloadBytes recovers it on release.
    if (block->size - rounded > kSplitSlack) {
        auto* rest = reinterpret_cast<BLOCK_HEADER*>(Bytes(block + 1) + rounded);
        rest->prev = block;
        rest->next = block->next;
        if (rest->next)
            rest->next->prev = rest;
        block->next = rest;
        rest->region = block->region;
        rest->marker = kBlockMarker;
        rest->inUse = 0;
        rest->reserved = 0;
        rest->size = block->size - rounded - kBlockHeader;
        tree_.Insert(rest);
    }
    // Set last, because the split above still needs the full payload size.
    block->size = size;
    return block + 1;
}

// A used block stores its requested size; the true payload reaches to the next
// header or to the region's end.
std::size_t HEAP::PayloadBytes(BLOCK_HEADER* block) const noexcept {
    const char* end = block->next ? Bytes(block->next) : Bytes(block->region) + kRegionPayload;
    return static_cast<std::size_t>(end - Bytes(block + 1));
}

// Merges the block with free neighbours on both sides; prev and next follow the order in memory.
// Since each release merges, two free blocks never lie side by side, and one step each way is
// enough. A neighbour must leave the tree before its size changes, because size is the tree's key.
void HEAP::MediumRelease(BLOCK_HEADER* block) noexcept {
    // Goes back from the requested size to the true payload, or the rounding and any unsplit
    // surplus would be missing from the sums below.
    block->size = PayloadBytes(block);
    if (BLOCK_HEADER* next = block->next; next && !next->inUse) {
        tree_.Remove(next);
        next->marker = 0;  // absorbed: a stale pointer to it no longer passes as a block
        block->size += next->size + kBlockHeader;
        block->next = next->next;
        if (block->next)
            block->next->prev = block;
    }
    if (BLOCK_HEADER* prev = block->prev; prev && !prev->inUse) {
        tree_.Remove(prev);
        prev->size += block->size + kBlockHeader;
        prev->next = block->next;
        if (prev->next)
            prev->next->prev = prev;
        block->marker = 0;
        block = prev;
    }
    block->inUse = 0;
    // A block with no neighbours spans its whole region. As the reserve it stays out of the tree,
    // so BestFit cannot find it until AddRegion brings it back.
    if (block->prev || block->next) {
        tree_.Insert(block);
        return;
    }
    // The whole region is free: keep one in reserve, give the next back
    // through the large-block cache, so that blocks freed and made again
    // (a mesh cut after cut) do not map and fault in fresh pages each time.
    if (!reserve_) {
        reserve_ = block;
        return;
    }
    LARGE_HEADER* large = reinterpret_cast<LARGE_HEADER*>(block) - 1;
    UnlinkLarge(large);
    --stats_.regions;
    LARGE_HEADER* evicted[LARGE_CACHE::kSlots];
    std::size_t evictedCount = 0;
    LARGE_HEADER* unmap = largeCache_.Put(large, evicted, evictedCount);
    UnmapAll(evicted, evictedCount);
    if (unmap)
        UnmapLarge(unmap);
}

// ---- large blocks -----------------------------------------------------------

void HEAP::LinkLarge(LARGE_HEADER* block) noexcept {
    block->newer = nullptr;
    block->older = newestLarge_;
    if (newestLarge_)
        newestLarge_->newer = block;
    newestLarge_ = block;
    stats_.systemBytes += MappedBytes(block);
}

void HEAP::UnlinkLarge(LARGE_HEADER* block) noexcept {
    // Without a newer neighbour the block is taken to be the head, so callers may pass only linked
    // blocks.
    if (block->newer)
        block->newer->older = block->older;
    else
        newestLarge_ = block->older;
    if (block->older)
        block->older->newer = block->newer;
    stats_.systemBytes -= MappedBytes(block);
}

void* HEAP::LargeAllocate(std::size_t size) noexcept {
    {
        LOCK lock(lock_);
        if (LARGE_HEADER* block = largeCache_.Take(MapBytesFor(size))) {
            block->marker = kLargeMarker;
            block->size = size;
            LinkLarge(block);
            ++stats_.largeAllocs;
            ++stats_.largeBlocks;
            return block + 1;
        }
    }
    LARGE_HEADER* block = MapLarge(size);  // the system call runs outside the lock
    if (!block)
        return nullptr;
    // Nothing read under the first lock is used again, so changes made by other threads in between
    // do not matter here.
    LOCK lock(lock_);
    LinkLarge(block);
    ++stats_.largeAllocs;
    ++stats_.largeBlocks;
    return block + 1;
}

// The header check runs before locking because it may end in BadRelease. Blocks to unmap are only
// collected under the lock; the system calls follow once it is released, so other threads do not
// wait for them.
void HEAP::LargeRelease(LARGE_HEADER* block) noexcept {
    CheckLargeRelease(block);
    LARGE_HEADER* evicted[LARGE_CACHE::kSlots];
    std::size_t evictedCount = 0;
    LARGE_HEADER* unmap;
    {
        LOCK lock(lock_);
        UnlinkLarge(block);
        ++stats_.largeFrees;
        --stats_.largeBlocks;
        unmap = largeCache_.Put(block, evicted, evictedCount);
    }
    UnmapAll(evicted, evictedCount);
    if (unmap)
        UnmapLarge(unmap);
}

void HEAP::CloseLargeCache() noexcept {
    LARGE_HEADER* held[LARGE_CACHE::kSlots];
    std::size_t count;
    {
        LOCK lock(lock_);
        count = largeCache_.Close(held);
    }
    UnmapAll(held, count);
}

}  // namespace CORE::ALLOC
