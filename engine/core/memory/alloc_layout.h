#pragma once

// Memory layout of the engine allocator: size classes, the headers of pool
// pages, slots, medium blocks and large blocks, and the constants derived from
// their sizes. Every header is a multiple of 16 bytes so that each block
// handed out is 16-byte aligned.

#include <cstddef>
#include <cstdint>

#include "core/memory/allocator.h"

namespace CORE::ALLOC {

constexpr std::size_t RoundUp(std::size_t n, std::size_t step) {
    return (n + step - 1) / step * step;
}

// ---- size classes -------------------------------------------------------

inline constexpr std::size_t kSizeClassCount = 18;
inline constexpr std::size_t kClassIndexEntries = kSmallBlockLimit / 8;  // one per 8 bytes of request

struct SIZE_CLASSES {
    std::uint32_t size[kSizeClassCount] = {};
    std::uint8_t classOf[kClassIndexEntries] = {};  // (n - 1) / 8 -> class number
};

// Start at 8; each class is the previous plus a fifth of it, rounded up to a
// multiple of 8, until the first value not below 512, which becomes 512.
constexpr SIZE_CLASSES MakeSizeClasses() {
    SIZE_CLASSES t;
    std::size_t count = 0;
    for (std::size_t c = 8;; c = RoundUp(c + c * 10 / 50, 8)) {
        if (c >= kSmallBlockLimit) {
            t.size[count++] = kSmallBlockLimit;
            break;
        }
        t.size[count++] = static_cast<std::uint32_t>(c);
    }
    for (std::size_t i = 0, k = 0; i < kClassIndexEntries; ++i) {
        while (t.size[k] < (i + 1) * 8) ++k;
        t.classOf[i] = static_cast<std::uint8_t>(k);
    }
    return t;
}

inline constexpr SIZE_CLASSES kSizeClasses = MakeSizeClasses();
static_assert(kSizeClasses.size[kSizeClassCount - 1] == kSmallBlockLimit);
static_assert(kSizeClasses.size[kSizeClassCount - 2] < kSmallBlockLimit);

constexpr std::size_t ClassOfRequest(std::size_t n) {
    return kSizeClasses.classOf[n == 0 ? 0 : (n - 1) / 8];
}

// ---- small blocks: pool pages and slots ---------------------------------

inline constexpr std::uint32_t kPageMarker = 0xdcbaabcd;

struct POOL_PAGE {
    std::uint32_t marker;
    std::uint32_t slotSize;  // the size class
    POOL_PAGE* prev;         // links of the class's list of pages with room
    POOL_PAGE* next;
    void* freeHead;  // free slots (their headers), linked through their payloads' first word
    std::uint32_t capacity;
    std::uint32_t freeCount;  // slots on the free chain
    std::uint32_t neverUsed;  // slots never carved yet (the lowest ones)
    std::uint32_t classNumber;
};

// A slot keeps its page pointer while free; its size word then holds
// kFreedSlot, so that a second release is recognised. Free slots are linked
// through the first word of their payload.
struct SLOT_HEADER {
    POOL_PAGE* page;
    std::size_t size;  // requested size, or kFreedSlot
};

inline constexpr std::size_t kPageHeader = sizeof(POOL_PAGE);
inline constexpr std::size_t kSlotHeader = sizeof(SLOT_HEADER);
inline constexpr std::size_t kPageMinBytes = 8192;
inline constexpr std::size_t kPageSlotsTarget = 64;
static_assert(kPageHeader % kBlockAlignment == 0 && kSlotHeader % kBlockAlignment == 0);

constexpr std::size_t SlotStride(std::size_t cls) {
    return RoundUp(cls + kSlotHeader, kBlockAlignment);
}
constexpr std::size_t PageBytes(std::size_t cls) {
    return cls * kPageSlotsTarget + kPageHeader > kPageMinBytes ? cls * kPageSlotsTarget + kPageHeader
                                                                : kPageMinBytes;
}
constexpr std::size_t PageCapacity(std::size_t cls) {
    return (PageBytes(cls) - kPageHeader) / SlotStride(cls);
}

// ---- medium blocks: regions and block headers ---------------------------

inline constexpr std::uint32_t kBlockMarker = 0xffeeaabb;

struct BLOCK_HEADER {
    BLOCK_HEADER* prev;  // neighbours in address order, null at the region's ends
    BLOCK_HEADER* next;
    BLOCK_HEADER* region;  // first block header of the region
    std::uint32_t marker;
    std::uint32_t inUse;
    std::size_t reserved;  // keeps the payload 16-byte aligned
    std::size_t size;      // free: payload bytes; used: requested size
};

// A free block keeps its tree links in the first words of its payload.
struct TREE_LINKS {
    BLOCK_HEADER* larger;
    BLOCK_HEADER* smallerOrEqual;
    BLOCK_HEADER* parent;
};

inline constexpr std::size_t kBlockHeader = sizeof(BLOCK_HEADER);
static_assert(kBlockHeader % kBlockAlignment == 0);

// ---- large blocks -------------------------------------------------------

inline constexpr std::uint32_t kLargeMarker = 0xddccbbaa;
// Marker of a released large block that the cache keeps mapped.
inline constexpr std::uint32_t kCachedLargeMarker = 0xddccbb00;

struct LARGE_HEADER {
    LARGE_HEADER* newer;
    LARGE_HEADER* older;
    std::uint32_t marker;
    std::uint32_t mapUnits;  // length of the mapping, in kMapUnit steps
    std::size_t size;        // requested size
};

inline constexpr std::size_t kLargeHeader = sizeof(LARGE_HEADER);
static_assert(kLargeHeader % kBlockAlignment == 0);

// Large mappings are measured in 4 KiB steps: a cached mapping may serve a
// later request of another size, so the header keeps the mapping's length.
inline constexpr std::size_t kMapUnit = 4096;

constexpr std::size_t MapBytesFor(std::size_t size) {
    return RoundUp(size + kLargeHeader, kMapUnit);
}
inline std::size_t MappedBytes(const LARGE_HEADER* block) {
    return std::size_t{block->mapUnits} * kMapUnit;
}

// A region is one large block that takes exactly 1 MiB of system memory.
inline constexpr std::size_t kRegionSystemBytes = 0x100000;
inline constexpr std::size_t kRegionPayload = kRegionSystemBytes - kLargeHeader;
inline constexpr std::size_t kRegionFirstBlock =
    kRegionPayload - kBlockHeader;  // payload of a whole free region
// A used block is split only when the rest can hold a header and a free block
// too big for the small pools.
inline constexpr std::size_t kSplitSlack = kSmallBlockLimit + kBlockHeader;
static_assert(kRegionFirstBlock % kBlockAlignment == 0);
static_assert(PageBytes(kSmallBlockLimit) <= kMediumBlockLimit);

// ---- blocks aligned beyond 16 bytes -------------------------------------

// Size word of a block from AllocateAligned; the word before it holds the
// underlying block. No real request is this large.
inline constexpr std::size_t kAlignedTag = ~std::size_t{0};
// Size word of a small block that was released.
inline constexpr std::size_t kFreedSlot = ~std::size_t{0} - 1;
// Requests above this fail at once (keeps header arithmetic from overflowing).
inline constexpr std::size_t kMaxRequest = std::size_t{1} << 62;

inline std::size_t SizeWord(const void* block) {
    return static_cast<const std::size_t*>(block)[-1];
}

}  // namespace CORE::ALLOC
