#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "flight/elements/element.h"
#include "flight/elements/element_arena.h"
#include "platform/system/fetch_trickle.h"

namespace {

using FLIGHT::AllocateBlock;
using FLIGHT::ARENA_OWNER;
using FLIGHT::ARENA_SCOPE;
using FLIGHT::ReleaseBlock;

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(ElementArena, BlocksOfAScopeFollowOneAnotherAndComeBackBySize) {
    ARENA_OWNER owner;
    void* outside = AllocateBlock(40);
    EXPECT_EQ(owner.LiveBlocks(), 0u) << "no scope: the heap's";
    std::vector<void*> blocks;
    {
        const ARENA_SCOPE scope(owner);
        for (int i = 0; i < 3; ++i) blocks.push_back(AllocateBlock(200));
    }
    EXPECT_EQ(owner.LiveBlocks(), 3u);
    EXPECT_EQ(Address(blocks[0]) % 16, 0u);
    // 200 bytes rounded to 208, and the 16-byte header of the next.
    EXPECT_EQ(Address(blocks[1]) - Address(blocks[0]), 224u);
    EXPECT_EQ(Address(blocks[2]) - Address(blocks[1]), 224u);
    std::memset(blocks[1], 0xab, 200);

    ReleaseBlock(blocks[1]);
    EXPECT_EQ(owner.LiveBlocks(), 2u);
    {
        const ARENA_SCOPE scope(owner);
        void* other = AllocateBlock(300);
        EXPECT_NE(other, blocks[1]) << "another size takes new room";
        EXPECT_EQ(AllocateBlock(195), blocks[1]) << "the same rounded size takes the released block";
        ReleaseBlock(other);
    }
    ReleaseBlock(outside);
    ReleaseBlock(nullptr);
    for (void* block : blocks) ReleaseBlock(block);
    EXPECT_EQ(owner.LiveBlocks(), 0u);
    // With nothing live a new scope carves from the start again.
    const ARENA_SCOPE scope(owner);
    void* first = AllocateBlock(200);
    EXPECT_EQ(first, blocks[0]);
    ReleaseBlock(first);
}

TEST(ElementArena, ChunksGrowAndLargeBlocksFitTheirOwn) {
    ARENA_OWNER owner;
    const ARENA_SCOPE scope(owner);
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(AllocateBlock(500));
    void* large = AllocateBlock(40000);
    void* heap = AllocateBlock(200000);  // larger than any chunk: the heap's
    EXPECT_EQ(owner.LiveBlocks(), 101u) << "the largest from the heap";
    EXPECT_GE(owner.ChunkBytes(), 100u * 528u + 40016u);
    for (void* block : blocks) std::memset(block, 1, 500);
    std::memset(large, 2, 40000);
    std::memset(heap, 3, 200000);
    // The fetch queue holds the carved bytes of every chunk (each chunk's
    // ends may add a line), not the heap's block; an owner without an arena
    // queues nothing.
    platform::FETCH_TRICKLE trickle;
    owner.PrefetchRecord(0);
    owner.PrefetchRecord(1);
    owner.QueueFetch(trickle);
    const std::size_t carved = (100u * 528u + 40016u) / 64u;
    EXPECT_GE(trickle.LinesLeft(), carved);
    EXPECT_LE(trickle.LinesLeft(), carved + 2u * 8u);
    ARENA_OWNER empty;
    empty.PrefetchRecord(0);
    platform::FETCH_TRICKLE none;
    empty.QueueFetch(none);
    EXPECT_EQ(none.LinesLeft(), 0u);
    for (void* block : blocks) ReleaseBlock(block);
    ReleaseBlock(large);
    ReleaseBlock(heap);
    EXPECT_EQ(owner.LiveBlocks(), 0u);
}

// A broken-off element may outlive its model: the arena stays until it goes.
TEST(ElementArena, ABlockOutlivesItsOwner) {
    auto owner = std::make_unique<ARENA_OWNER>();
    PLN_ELEM* kept = nullptr;
    PLN_ELEM* dropped = nullptr;
    {
        const ARENA_SCOPE scope(*owner);
        kept = new PLN_ELEM(nullptr, nullptr, kElemWing);
        dropped = new PLN_ELEM(nullptr, nullptr, kElemFuselage);
    }
    EXPECT_EQ(owner->LiveBlocks(), 2u);
    delete dropped;
    owner.reset();
    kept->strength = 50.0f;
    EXPECT_EQ(kept->type, kElemWing);
    delete kept;  // the arena's last block: it goes with it
}

TEST(ElementArena, ScopesNest) {
    ARENA_OWNER outer, inner;
    void* a = nullptr;
    void* b = nullptr;
    void* c = nullptr;
    {
        const ARENA_SCOPE first(outer);
        a = AllocateBlock(64);
        {
            const ARENA_SCOPE second(inner);
            b = AllocateBlock(64);
        }
        c = AllocateBlock(64);
    }
    EXPECT_EQ(outer.LiveBlocks(), 2u);
    EXPECT_EQ(inner.LiveBlocks(), 1u);
    EXPECT_EQ(Address(c) - Address(a), 80u) << "the inner scope took nothing of the outer arena";
    for (void* block : {a, b, c}) ReleaseBlock(block);
}

}  // namespace
