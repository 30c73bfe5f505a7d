#include "platform/system/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using platform::BLOCK_POOL;

std::uintptr_t At(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Blocks one after another lie side by side, aligned, in regions of their
// own size; past a region's room the next region is opened.
TEST(BlockPool, CarvesBlocksInAddressOrderAcrossRegions) {
    BLOCK_POOL pool(16384);
    ASSERT_EQ(pool.BlockSize(), 16384u);
    const std::size_t perRegion = BLOCK_POOL::kRegionBytes / 16384;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < perRegion + 1; ++i) {
        blocks.push_back(pool.Take());
        ASSERT_NE(blocks.back(), nullptr);
    }
    EXPECT_EQ(At(blocks[0]) % BLOCK_POOL::kRegionBytes, 0u);
    for (std::size_t i = 1; i < perRegion; ++i) EXPECT_EQ(At(blocks[i]), At(blocks[i - 1]) + 16384);
    EXPECT_EQ(At(blocks[perRegion]) % BLOCK_POOL::kRegionBytes, 0u);
    EXPECT_EQ(pool.Regions(), 2u);
    EXPECT_EQ(pool.LiveBlocks(), perRegion + 1);
    // Every byte is the holder's: the first and last blocks of a region written whole.
    std::memset(blocks[0], 0x5a, 16384);
    std::memset(blocks[perRegion - 1], 0xa5, 16384);
    EXPECT_EQ(static_cast<unsigned char*>(blocks[0])[16383], 0x5a);
    for (void* block : blocks) pool.Give(block);
}

// Sizes round up to whole cache lines; a block larger than a region is refused.
TEST(BlockPool, RoundsSizesAndRefusesBlocksLargerThanARegion) {
    struct CASE {
        std::size_t asked, size;
    };
    for (const CASE c : {CASE{0, 64}, CASE{1, 64}, CASE{64, 64}, CASE{4648, 4672}, CASE{65, 128}}) {
        BLOCK_POOL pool(c.asked);
        EXPECT_EQ(pool.BlockSize(), c.size) << c.asked;
        void* a = pool.Take();
        void* b = pool.Take();
        EXPECT_EQ(At(b) - At(a), c.size) << c.asked;
        pool.Give(a);
        pool.Give(b);
    }
    BLOCK_POOL huge(BLOCK_POOL::kRegionBytes + 1);
    EXPECT_EQ(huge.Take(), nullptr);
    EXPECT_EQ(huge.Regions(), 0u);
}

// A block given back is the next one taken; with the last block back every
// region goes back to the system, and the pool starts afresh after.
TEST(BlockPool, ReusesGivenBlocksAndReturnsRegionsWhenEmpty) {
    BLOCK_POOL pool(1024);
    void* a = pool.Take();
    void* b = pool.Take();
    void* c = pool.Take();
    pool.Give(b);
    pool.Give(nullptr);  // ignored
    EXPECT_EQ(pool.LiveBlocks(), 2u);
    EXPECT_EQ(pool.Take(), b);
    EXPECT_TRUE(pool.Owns(a));
    EXPECT_TRUE(pool.Owns(static_cast<char*>(c) + 1000));
    int onStack = 0;
    EXPECT_FALSE(pool.Owns(&onStack));
    EXPECT_FALSE(pool.Owns(nullptr));
    pool.Give(a);
    pool.Give(b);
    EXPECT_EQ(pool.Regions(), 1u);
    pool.Give(c);
    EXPECT_EQ(pool.Regions(), 0u);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
    EXPECT_FALSE(pool.Owns(a));
    void* again = pool.Take();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(At(again) % BLOCK_POOL::kRegionBytes, 0u);
    pool.Give(again);
}

// A class's operator new over the pool: what fits comes from the pool,
// a larger derived object from the heap, each given back where it came from.
TEST(BlockPool, NewTakesWhatFitsAndDeleteGivesEachBackWhereItCameFrom) {
    BLOCK_POOL pool(256);
    void* fits = pool.New(200);
    void* larger = pool.New(300);
    EXPECT_TRUE(pool.Owns(fits));
    EXPECT_FALSE(pool.Owns(larger));
    EXPECT_EQ(pool.LiveBlocks(), 1u);
    std::memset(larger, 1, 300);
    pool.Delete(larger);
    pool.Delete(nullptr);  // ignored
    EXPECT_EQ(pool.LiveBlocks(), 1u);
    pool.Delete(fits);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
    EXPECT_EQ(pool.Regions(), 0u);
}

}  // namespace
