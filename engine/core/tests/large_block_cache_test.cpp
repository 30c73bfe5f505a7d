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

    // A slightly smaller request reuses the mapping; its size word is the new one.
    char* second = static_cast<char*>(heap.Allocate(2 * kMiB + 12345));
    EXPECT_EQ(second, first);
    EXPECT_EQ(CORE::ALLOC::SizeWord(second), 2 * kMiB + 12345);
    s = heap.Stats();
    EXPECT_EQ(s.cachedLargeBlocks, 0u);
    EXPECT_EQ(s.largeBlocks, 1u);
    EXPECT_EQ(s.systemBytes, MapBytesFor(3 * kMiB));
    std::memset(second, 1, 2 * kMiB + 12345);
    heap.Deallocate(second);

    // Too small (the mapping would be more than twice the need) or too big: a new mapping.
    void* small = heap.Allocate(kMiB);
    void* big = heap.Allocate(4 * kMiB);
    EXPECT_NE(small, first);
    EXPECT_NE(big, first);
    EXPECT_EQ(heap.Stats().cachedLargeBlocks, 1u);
    heap.Deallocate(small);
    heap.Deallocate(big);
    // Best fit among several.
    EXPECT_EQ(heap.Allocate(3 * kMiB), first);
}

TEST(LargeBlockCache, StaysWithinItsBoundsOldestLeavingFirst) {
    CACHED_HEAP heap(10 * kMiB);
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) blocks.push_back(heap.Allocate(3 * kMiB));
    void* oversized = heap.Allocate(11 * kMiB);
    for (void* b : blocks) heap.Deallocate(b);
    heap.Deallocate(oversized);  // bigger than the whole cache: unmapped at once
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.cachedLargeBlocks, 3u);  // three 3 MiB mappings fit in 10 MiB
    EXPECT_LE(s.cachedLargeBytes, 10 * kMiB);
    EXPECT_EQ(s.systemBytes, s.cachedLargeBytes);
    // The newest three stayed.
    for (int i = 4; i >= 2; --i) {
        void* again = heap.Allocate(3 * kMiB);
        EXPECT_TRUE(again == blocks[2] || again == blocks[3] || again == blocks[4]) << i;
    }
    EXPECT_EQ(heap.Stats().cachedLargeBlocks, 0u);

    CACHED_HEAP many(1024 * kMiB);
    std::vector<void*> small;
    for (std::size_t i = 0; i < LARGE_CACHE::kSlots + 5; ++i)
        small.push_back(many.Allocate(CORE::kMediumBlockLimit + 1));
    for (void* b : small) many.Deallocate(b);
    EXPECT_EQ(many.Stats().cachedLargeBlocks, LARGE_CACHE::kSlots);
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
    heap.Deallocate(b);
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
