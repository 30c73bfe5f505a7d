/*
 * Checks how a fixed-size pool rounds its slots, carves them from chunks, reuses freed ones and
 * gives memory back. Single pools are tested through slot addresses and their own counters, while
 * the return of chunks is seen from outside, through the allocator's count of large blocks. The
 * shared pools are then run through the same allocate and free cycle, each with its own free
 * function.
 */
#include "core/memory/fixed_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "core/memory/allocator.h"

namespace {

using CORE::FIXED_POOL;

// Slot sizes round up to a multiple of 8 and are at least 8, so 0 gives 8 and 12 gives 16. A chunk
// adds 16 bytes to its slots: 12 asked with 10 slots makes 16 * 10 + 16 = 176.
TEST(FixedPool, SlotAndChunkSizes) {
    struct CASE {
        std::size_t asked, slot;
    };
    for (CASE c :
         {CASE{0, 8}, CASE{1, 8}, CASE{4, 8}, CASE{8, 8}, CASE{12, 16}, CASE{24, 24}, CASE{60, 64}}) {
        FIXED_POOL pool(c.asked, 10);
        EXPECT_EQ(pool.SlotSize(), c.slot) << c.asked;
        EXPECT_EQ(pool.ChunkSize(), c.slot * 10 + 16) << c.asked;
    }
    EXPECT_EQ(FIXED_POOL(16, 0).SlotsPerChunk(), 1u);  // a chunk holds at least one slot
}

TEST(FixedPool, CarvesChunksInOrderAndReusesFreedSlotsFirst) {
    FIXED_POOL pool(32, 4);
    std::vector<char*> slots;
    for (int i = 0; i < 4; ++i) slots.push_back(static_cast<char*>(pool.Alloc()));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(slots[i] - slots[i - 1], 32);
    for (char* s : slots) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s) % 16, 0u);
    EXPECT_EQ(pool.ChunkCount(), 1u);

    char* fifth = static_cast<char*>(pool.Alloc());  // needs a second chunk
    EXPECT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.LiveCount(), 5u);

    pool.Free(slots[1]);
    pool.Free(slots[3]);
    pool.Free(nullptr);  // ignored
    EXPECT_EQ(pool.LiveCount(), 3u);
    // Freed slots come back in reverse order, 3 before 1. Only when both are used does the pool
    // carve on in the second chunk, right behind the fifth slot, so no third chunk is needed.
    EXPECT_EQ(pool.Alloc(), slots[3]);  // last freed, first reused
    EXPECT_EQ(pool.Alloc(), slots[1]);
    EXPECT_EQ(static_cast<char*>(pool.Alloc()), fifth + 32);
    EXPECT_EQ(pool.ChunkCount(), 2u);
}

TEST(FixedPool, ChunkFailureThrows) {
    // The constructor only records sizes; the chunk is requested, and can fail, at the first
    // Alloc. Here 2^61 * 4 is 2^63 bytes, which still fits in a 64-bit size.
    FIXED_POOL pool(std::size_t{1} << 61, 4);  // a chunk beyond any address space
    EXPECT_THROW(pool.Alloc(), std::bad_alloc);
    EXPECT_EQ(pool.LiveCount(), 0u);
    // 2^40 * 2^40 is 2^80, which wraps to 0 in 64 bits. The pool has to notice this, or it would
    // get a tiny chunk for huge slots.
    FIXED_POOL overflowing(std::size_t{1} << 40, std::size_t{1} << 40);
    EXPECT_THROW(overflowing.Alloc(), std::bad_alloc);
}

TEST(FixedPool, ChunksReturnedWhenNoSlotIsLive) {
    // Chunks above 256 KiB are large blocks, which the statistics count.
    const std::size_t before = CORE::GetAllocatorStats().largeBlocks;
    {
        // 1024 * 300 + 16 is 307216 bytes, above the 262144 of 256 KiB. The count stays at before
        // + 1 after the only slot is freed, so the chunk goes back when the pool is destroyed, not
        // at the last Free.
        FIXED_POOL pool(1024, 300);
        pool.Free(pool.Alloc());
        EXPECT_EQ(CORE::GetAllocatorStats().largeBlocks, before + 1);
    }
    EXPECT_EQ(CORE::GetAllocatorStats().largeBlocks, before);

    void* leftover = nullptr;
    {
        FIXED_POOL pool(1024, 300);
        leftover = pool.Alloc();
    }
    // A slot still live keeps its chunk: writing to it stays valid.
    static_cast<char*>(leftover)[1023] = 1;
    EXPECT_EQ(CORE::GetAllocatorStats().largeBlocks, before + 1);
}

TEST(FixedPool, SharedPools) {
    struct CASE {
        FIXED_POOL& pool;
        std::size_t slot, perChunk;
        void (*free)(void*) noexcept;
    };
    const CASE cases[] = {
        {CORE::SharedListNodePool(), CORE::kListNodeSlotSize, 682, FreeSharedPoolBlock},
        {CORE::Pool60(), CORE::kPool60SlotSize, 136, Pool60Free},
        {CORE::Pool32(), CORE::kPool32SlotSize, 256, Pool32Free},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(c.pool.SlotSize(), c.slot);
        EXPECT_EQ(c.pool.SlotsPerChunk(), c.perChunk);
        // Counts are compared with the value found here, since other code in the process may
        // already hold slots of a shared pool.
        const std::size_t live = c.pool.LiveCount();
        void* slot = c.pool.Alloc();
        EXPECT_EQ(c.pool.LiveCount(), live + 1);
        c.free(slot);
        EXPECT_EQ(c.pool.LiveCount(), live);
        EXPECT_EQ(c.pool.Alloc(), slot);  // came back to the same pool
        c.free(slot);
    }
    EXPECT_EQ(&CORE::Pool32(), &CORE::Pool32());
}

}  // namespace
