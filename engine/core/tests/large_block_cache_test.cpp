// The allocator's cache of released large blocks: reuse of a fitting mapping,
// the byte and entry bounds, and emptying it at shut-down.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/memory/alloc_heap.h"
#include "core/memory/alloc_layout.h"
#include "core/memory/allocator.h"

namespace {

using namespace CORE::ALLOC;

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct CACHED_HEAP : HEAP {
    explicit CACHED_HEAP(std::size_t limit) : HEAP(limit) {}
    ~CACHED_HEAP() { ReleaseAll(); }
};

TEST(LargeBlockCache, AFreedBlockServesTheNextFittingRequest) {
    CACHED_HEAP heap(16 * kMiB);
    char* first = static_cast<char*>(heap.Allocate(3 * kMiB));
    ASSERT_NE(first, nullptr);
    std::memset(first, 0x5a, 3 * kMiB);
    heap.Deallocate(first);
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.largeBlocks, 0u);
    EXPECT_EQ(s.cachedLargeBlocks, 1u);
    EXPECT_EQ(s.cachedLargeBytes, MapBytesFor(3 * kMiB));
    EXPECT_EQ(s.systemBytes, s.cachedLargeBytes);

    // A smaller request is cut from the mapping; the rest stays cached.
    char* second = static_cast<char*>(heap.Allocate(kMiB + 12345));
    EXPECT_EQ(second, first);
    EXPECT_EQ(CORE::ALLOC::SizeWord(second), kMiB + 12345);
    s = heap.Stats();
    EXPECT_EQ(s.largeBlocks, 1u);
    EXPECT_EQ(s.cachedLargeBlocks, 1u);
    EXPECT_EQ(s.cachedLargeBytes, MapBytesFor(3 * kMiB) - MapBytesFor(kMiB + 12345));
    EXPECT_EQ(s.systemBytes, MapBytesFor(3 * kMiB));
    char* rest = static_cast<char*>(heap.Allocate(kMiB));
    EXPECT_EQ(rest, first + MapBytesFor(kMiB + 12345));
    std::memset(second, 1, kMiB + 12345);
    std::memset(rest, 2, kMiB);

    // Nothing cached holds 4 MiB: a new mapping.
    char* big = static_cast<char*>(heap.Allocate(4 * kMiB));
    EXPECT_TRUE(big + 4 * kMiB <= first || big >= first + 3 * kMiB);
    // Released pieces merge again with their cached neighbours.
    heap.Deallocate(second);
    heap.Deallocate(rest);
    s = heap.Stats();
    EXPECT_EQ(s.largeBlocks, 1u);
    EXPECT_EQ(s.cachedLargeBlocks, 1u);
    EXPECT_EQ(heap.Allocate(3 * kMiB), first);
    heap.Deallocate(big);
    EXPECT_EQ(heap.Stats().systemBytes, heap.Stats().cachedLargeBytes + MapBytesFor(3 * kMiB));
}

TEST(LargeBlockCache, StaysWithinItsBounds) {
    CACHED_HEAP heap(10 * kMiB);
    std::vector<void*> blocks, spacers;
    for (int i = 0; i < 5; ++i) {
        blocks.push_back(heap.Allocate(3 * kMiB));
        spacers.push_back(heap.Allocate(CORE::kMediumBlockLimit + 1));  // keeps the blocks apart
    }
    void* oversized = heap.Allocate(11 * kMiB);
    for (void* b : blocks) heap.Deallocate(b);
    CORE::ALLOCATOR_STATS s = heap.Stats();
    // At most the newest three 3 MiB mappings fit in 10 MiB; where the system
    // placed the mappings decides whether neighbours joined on the way.
    EXPECT_GE(s.cachedLargeBlocks, 1u);
    EXPECT_LE(s.cachedLargeBlocks, 3u);
    EXPECT_GE(s.cachedLargeBytes, MapBytesFor(3 * kMiB));
    EXPECT_LE(s.cachedLargeBytes, 3 * MapBytesFor(3 * kMiB));
    heap.Deallocate(oversized);  // bigger than the whole cache: unmapped at once
    for (void* b : spacers) heap.Deallocate(b);
    s = heap.Stats();
    EXPECT_LE(s.cachedLargeBytes, 10 * kMiB);
    EXPECT_EQ(s.systemBytes, s.cachedLargeBytes);

    CACHED_HEAP many(1024 * kMiB);
    std::vector<void*> small;
    // Every other block stays live, so that the released ones cannot merge.
    for (std::size_t i = 0; i < 2 * (LARGE_CACHE::kSlots + 5); ++i)
        small.push_back(many.Allocate(CORE::kMediumBlockLimit + 1));
    for (std::size_t i = 0; i < small.size(); i += 2) many.Deallocate(small[i]);
    EXPECT_EQ(many.Stats().cachedLargeBlocks, LARGE_CACHE::kSlots);
    for (std::size_t i = 1; i < small.size(); i += 2) many.Deallocate(small[i]);
    EXPECT_LE(many.Stats().cachedLargeBlocks, LARGE_CACHE::kSlots);
    EXPECT_EQ(many.Stats().systemBytes, many.Stats().cachedLargeBytes);
}

TEST(LargeBlockCache, ClosingUnmapsEverythingAndCachesNoMore) {
    CACHED_HEAP heap(64 * kMiB);
    void* a = heap.Allocate(2 * kMiB);
    void* b = heap.Allocate(5 * kMiB);
    heap.Deallocate(a);
    EXPECT_EQ(heap.Stats().cachedLargeBlocks, 1u);
    heap.CloseLargeCache();
    EXPECT_EQ(heap.Stats().cachedLargeBlocks, 0u);
    EXPECT_EQ(heap.Stats().systemBytes, MapBytesFor(5 * kMiB));
    heap.Deallocate(b);  // unmapped at once
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.cachedLargeBlocks + s.cachedLargeBytes + s.systemBytes, 0u);

    // ReleaseAll empties the cache too.
    CACHED_HEAP other(64 * kMiB);
    other.Deallocate(other.Allocate(2 * kMiB));
    other.ReleaseAll();
    EXPECT_EQ(other.Stats().systemBytes + other.Stats().cachedLargeBytes, 0u);
}

TEST(LargeBlockCache, TheProcessHeapIsBoundedAndEmptiedAtShutDown) {
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i) blocks.push_back(CORE::Allocate((1 + i % 16) * kMiB));
    for (void* b : blocks) CORE::Deallocate(b);
    EXPECT_LE(CORE::GetAllocatorStats().cachedLargeBytes, CORE::kLargeCacheBytes);
    EXPECT_GT(CORE::GetAllocatorStats().cachedLargeBlocks, 0u);
    // Closed in a child process, so that this one keeps its cache.
    EXPECT_EXIT(
        {
            CORE::CloseLargeBlockCache();
            const bool empty = CORE::GetAllocatorStats().cachedLargeBytes == 0;
            CORE::Deallocate(CORE::Allocate(2 * kMiB));
            std::_Exit(empty && CORE::GetAllocatorStats().cachedLargeBlocks == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LargeBlockCacheDeathTest, ASecondReleaseOfACachedBlockIsFatal) {
    CACHED_HEAP heap(16 * kMiB);
    void* block = heap.Allocate(kMiB);
    heap.Deallocate(block);
    EXPECT_EXIT(heap.Deallocate(block), ::testing::ExitedWithCode(3),
                "Fatal: engine allocator: large block released twice");
}

}  // namespace

// A second region emptied waits in the cache and is the next region made:
// medium blocks freed and made again map no fresh memory.
TEST(LargeBlockCache, AnEmptiedRegionServesTheNextRegion) {
    CACHED_HEAP heap(16 * kMiB);
    // Four 0x40000 blocks need two regions (three fit in one).
    void* blocks[4];
    for (void*& b : blocks) b = heap.Allocate(0x40000);
    ASSERT_EQ(heap.Stats().regions, 2u);
    const std::size_t mapped = heap.Stats().systemBytes;
    for (void* b : blocks) heap.Deallocate(b);
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.regions, 1u);
    EXPECT_TRUE(s.reserveHeld);
    EXPECT_EQ(s.cachedLargeBlocks, 1u);
    EXPECT_EQ(s.cachedLargeBytes, MapBytesFor(kRegionPayload));
    EXPECT_EQ(s.systemBytes, mapped) << "nothing unmapped";

    for (void*& b : blocks) b = heap.Allocate(0x40000);
    s = heap.Stats();
    EXPECT_EQ(s.regions, 2u);
    EXPECT_EQ(s.cachedLargeBlocks, 0u);
    EXPECT_EQ(s.systemBytes, mapped) << "nothing mapped afresh";
    for (void* b : blocks) {
        std::memset(b, 0x3c, 0x40000);
        heap.Deallocate(b);
    }
    // Without a cache the region goes straight back.
    CACHED_HEAP uncached(0);
    for (void*& b : blocks) b = uncached.Allocate(0x40000);
    for (void* b : blocks) uncached.Deallocate(b);
    EXPECT_EQ(uncached.Stats().cachedLargeBlocks, 0u);
    EXPECT_EQ(uncached.Stats().systemBytes, kRegionSystemBytes);
}
