/*
 * Tests the engine allocator at three depths: its compile-time layout constants, private HEAP
 * instances whose statistics and block addresses can be predicted, and the process-wide entry
 * points (CORE::Allocate, operator new, the ownership helpers). Most heap tests follow one path:
 * allocate, look at the address or the size word in front of the block, release, then read Stats()
 * to see that pages, free blocks and regions have merged back. Counter checks need a fresh
 * TEST_HEAP, because the process heap is shared with the test framework and with static objects.
 * The death tests run their faulty release in a child process, so the parent's heap stays usable
 * afterwards.
 */
#include "core/memory/allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "core/memory/alloc_free_tree.h"
#include "core/memory/alloc_heap.h"
#include "core/memory/alloc_layout.h"
#include "core/memory/alloc_ownership.h"

namespace {

using namespace CORE::ALLOC;

// A private heap whose exact behaviour the tests can watch.
struct TEST_HEAP : HEAP {
    // Some tests, such as the best-fit one, return with blocks still allocated and leave the
    // clean-up to this call.
    ~TEST_HEAP() { ReleaseAll(); }
};

bool Aligned16(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % 16 == 0;
}

// Blocks taken by a static constructor before main, released by a static
// destructor after it.
struct EARLY_BLOCKS {
    // Goes through the global operator new, while text below calls the allocator directly, so both
    // entry points are used before main. Member initialisers run ahead of the constructor body,
    // which is why strcpy already has its buffer.
    std::vector<int>* numbers = new std::vector<int>(1000, 7);
    char* text = static_cast<char*>(CORE::Allocate(600));
    EARLY_BLOCKS() { std::strcpy(text, "before main"); }
    ~EARLY_BLOCKS() {
        delete numbers;
        CORE::Deallocate(text);
    }
} earlyBlocks;

TEST(Allocator, WorksBeforeMain) {
    EXPECT_EQ(earlyBlocks.numbers->size(), 1000u);
    EXPECT_EQ((*earlyBlocks.numbers)[999], 7);
    EXPECT_STREQ(earlyBlocks.text, "before main");
}

TEST(Allocator, SizeClassTable) {
    const std::uint32_t expected[] = {8,   16,  24,  32,  40,  48,  64,  80,  96,
                                      120, 144, 176, 216, 264, 320, 384, 464, 512};
    // Must stop the test on a mismatch: the loop below indexes expected with kSizeClassCount as
    // its bound.
    ASSERT_EQ(std::size(expected), kSizeClassCount);
    for (std::size_t i = 0; i < kSizeClassCount; ++i) EXPECT_EQ(kSizeClasses.size[i], expected[i]) << i;
    // Every request gets the smallest class that holds it.
    for (std::size_t n = 0; n <= CORE::kSmallBlockLimit; ++n) {
        std::size_t cls = ClassOfRequest(n);
        ASSERT_GE(kSizeClasses.size[cls], n) << n;
        // Class 0 has no smaller neighbour to compare with. For the others the next class down
        // must be too small: a request of 100 gets 120 because 96 does not hold it, and a request
        // of 0 gets the 8-byte class.
        if (cls > 0) {
            ASSERT_LT(kSizeClasses.size[cls - 1], n) << n;
        }
    }
}

TEST(Allocator, DerivedLayoutConstants) {
    EXPECT_EQ(kRegionPayload + kLargeHeader, 0x100000u);  // a region is exactly 1 MiB of system memory
    EXPECT_EQ(kRegionFirstBlock, kRegionPayload - kBlockHeader);
    EXPECT_EQ(kSplitSlack, CORE::kSmallBlockLimit + kBlockHeader);
    for (std::size_t cls : kSizeClasses.size) {
        // The three stride checks leave a single possible value: the multiple of 16 that lies in
        // the 16-byte window starting at class size plus slot header.
        const std::size_t stride = SlotStride(cls), capacity = PageCapacity(cls);
        EXPECT_EQ(stride % 16, 0u) << cls;
        EXPECT_GE(stride, cls + kSlotHeader) << cls;
        EXPECT_LT(stride, cls + kSlotHeader + 16) << cls;
        // The page size scales with the class size, not with the stride, and has a floor of 8192
        // bytes. From class 144 up the first term wins (144 x 64 = 9216), and because a stride is
        // larger than its class, such a page holds fewer than 64 slots.
        EXPECT_EQ(PageBytes(cls), std::max<std::size_t>(cls * 64 + kPageHeader, 8192)) << cls;
        // Together with the next check this makes capacity the largest count that fits: that many
        // slots stay within the page and one more would run past its end.
        EXPECT_LE(kPageHeader + capacity * stride, PageBytes(cls)) << cls;
        EXPECT_GT(kPageHeader + (capacity + 1) * stride, PageBytes(cls)) << cls;
    }
}

TEST(Allocator, PathChosenByRequestedSize) {
    struct CASE {
        std::size_t size;
        int path;  // 0 small, 1 medium, 2 large
    };
    // The sizes sit on both sides of each limit: 512 is the last small request and 513 the first
    // medium one, 0x40000 the last medium and 0x40001 the first large. Zero is a valid small
    // request.
    const CASE cases[] = {{0, 0}, {1, 0}, {512, 0}, {513, 1}, {0x40000, 1}, {0x40001, 2}, {0x100000, 2}};
    for (const CASE& c : cases) {
        // A new heap for each case starts the counters at zero, so the exact values below belong
        // to this one block.
        TEST_HEAP heap;
        void* block = heap.Allocate(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        EXPECT_TRUE(Aligned16(block)) << c.size;
        // The size word keeps the requested size, not the class size: a request of 1 reads back as
        // 1 although its slot holds 8.
        EXPECT_EQ(SizeWord(block), c.size);
        std::memset(block, 0x77, c.size);
        CORE::ALLOCATOR_STATS s = heap.Stats();
        // The path number indexes a temporary array of the three counters, so the case table names
        // the counter that must have moved.
        EXPECT_EQ((std::array<std::uint64_t, 3>{s.smallAllocs, s.mediumAllocs, s.largeAllocs}[c.path]), 1u)
            << c.size;
        // For a small request this also shows that the page taken from the medium heap is not
        // counted as a medium allocation.
        EXPECT_EQ(s.smallAllocs + s.mediumAllocs + s.largeAllocs, 1u) << c.size;
        heap.Deallocate(block);
        s = heap.Stats();
        EXPECT_EQ((std::array<std::uint64_t, 3>{s.smallFrees, s.mediumFrees, s.largeFrees}[c.path]), 1u)
            << c.size;
        EXPECT_EQ(s.smallFrees + s.mediumFrees + s.largeFrees, 1u) << c.size;
        // Everything went back: no pages, no free blocks, at most the reserve region.
        EXPECT_EQ(s.pages, 0u);
        // An empty region held in reserve does not count as a free block, so zero is right even
        // when a region remains.
        EXPECT_EQ(s.freeBlocks, 0u);
        EXPECT_EQ(s.largeBlocks, 0u);
        EXPECT_EQ(s.systemBytes, s.regions * 0x100000u);
        // A large block never needed a region, so its case ends with none. The small and medium
        // cases may keep one, provided it is the reserve.
        EXPECT_EQ(s.regions, s.reserveHeld ? 1u : 0u);
    }
}

TEST(Allocator, EveryBlockIs16ByteAligned) {
    TEST_HEAP heap;
    std::vector<void*> blocks;
    // Covers all small classes and the start of the medium range; 0x50000 below adds the large
    // path. Nothing is released until all blocks have been checked, so alignment is tested with
    // the neighbours still in place.
    for (std::size_t n = 0; n <= 2100; ++n) blocks.push_back(heap.Allocate(n));
    blocks.push_back(heap.Allocate(0x50000));
    for (void* b : blocks) EXPECT_TRUE(Aligned16(b));
    for (void* b : blocks) heap.Deallocate(b);
    EXPECT_EQ(heap.Stats().pages, 0u);
}

TEST(Allocator, OverAlignedBlocksRouteBack) {
    TEST_HEAP heap;
    for (std::size_t alignment : {32u, 64u, 256u, 4096u}) {
        for (std::size_t size : {1u, 500u, 5000u, 0x50000u}) {
            void* p = heap.AllocateAligned(size, alignment);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u) << alignment << " " << size;
            std::memset(p, 0x3c, size);
            // Released without its alignment: the heap has to find the underlying block from the
            // pointer alone.
            heap.Deallocate(p);
        }
    }
    CORE::ALLOCATOR_STATS s = heap.Stats();
    // Which path serves an over-aligned request is left open here; what counts is that the
    // releases match the allocations.
    EXPECT_EQ(s.smallAllocs + s.mediumAllocs + s.largeAllocs, s.smallFrees + s.mediumFrees + s.largeFrees);
    // The counts are unsigned, so a sum of zero means that each of them is zero.
    EXPECT_EQ(s.pages + s.freeBlocks + s.largeBlocks, 0u);
    EXPECT_EQ(heap.AllocateAligned(8, 24), nullptr);  // not a power of two
    EXPECT_EQ(heap.AllocateAligned(8, 0), nullptr);

    void* p = CORE::AllocateAligned(100, 128);
    // At least rather than equal: an over-aligned block may report more than was asked for.
    EXPECT_GE(CORE::RequestedSize(p), 100u);
    CORE::Deallocate(p);
}

TEST(Allocator, ImpossibleRequestsFailWithoutChange) {
    TEST_HEAP heap;
    // Adding a header to this size would wrap round to a tiny number, so the limit has to be
    // tested before any arithmetic.
    EXPECT_EQ(heap.Allocate(~std::size_t{0}), nullptr);
    EXPECT_EQ(heap.Allocate(kMaxRequest + 1), nullptr);
    // Here the alignment causes the wrap: with 64 added, the size would come out as 55 and look
    // like an ordinary small request.
    EXPECT_EQ(heap.AllocateAligned(~std::size_t{0} - 8, 64), nullptr);
    CORE::ALLOCATOR_STATS s = heap.Stats();
    // Refused requests must leave no trace, neither in the large counter nor in memory taken from
    // the system.
    EXPECT_EQ(s.largeAllocs + s.systemBytes, 0u);
    heap.Deallocate(nullptr);
    EXPECT_EQ(CORE::Allocate(~std::size_t{0}), nullptr);
    CORE::Deallocate(nullptr);
}

TEST(Allocator, PageSlotsCarvedFromTheEndAndPagesRecycled) {
    TEST_HEAP heap;
    const std::size_t request = 100, cls = 120, capacity = PageCapacity(cls);
    ASSERT_EQ(kSizeClasses.size[ClassOfRequest(request)], cls);
    std::vector<char*> blocks;
    // Exactly as many blocks as one page holds, so the page is full but no second one has been
    // opened.
    for (std::size_t i = 0; i < capacity; ++i) blocks.push_back(static_cast<char*>(heap.Allocate(request)));
    EXPECT_EQ(heap.Stats().pages, 1u);
    // Each block lies one stride below the one before it, which shows that slots are handed out
    // from the page end downwards.
    for (std::size_t i = 1; i < capacity; ++i)
        ASSERT_EQ(blocks[i - 1] - blocks[i], std::ptrdiff_t(SlotStride(cls)));

    // The page is full: the next block needs a second page.
    char* extra = static_cast<char*>(heap.Allocate(request));
    EXPECT_EQ(heap.Stats().pages, 2u);
    // A full page re-enters its class list on its first release and serves next.
    heap.Deallocate(blocks[7]);
    // The second page still has free slots at this point, so getting blocks[7] back shows that the
    // re-entered page is tried first.
    EXPECT_EQ(heap.Allocate(request), blocks[7]);
    EXPECT_EQ(heap.Stats().pages, 2u);

    // A page whose slots all come back returns to the medium heap.
    heap.Deallocate(extra);
    // The extra block was alone in the second page, so its release empties that page at once.
    EXPECT_EQ(heap.Stats().pages, 1u);
    // blocks[7] was handed out again at the same address, so the vector once more lists live
    // blocks and each is released once.
    for (char* b : blocks) heap.Deallocate(b);
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.pages, 0u);
    EXPECT_TRUE(s.reserveHeld);  // the pages' region is whole again
    EXPECT_EQ(s.freeBlocks, 0u);
}

// Fills a fresh region with three 0x40000 blocks; what is left is one free
// block of `rest` bytes.
struct FILLED_REGION {
    TEST_HEAP heap;
    void* big[3];
    // With the region constants put in, this is 0x40000 less the large header and four block
    // headers, just too small for a fourth 0x40000 block. A change to any header size moves it, so
    // the tests compute from it instead of writing a number.
    static constexpr std::size_t rest = kRegionFirstBlock - 3 * (0x40000 + kBlockHeader);
    FILLED_REGION() {
        for (void*& b : big) b = heap.Allocate(0x40000);
    }
};

TEST(Allocator, SplitOnlyWhenTheRestOutgrowsTheSmallPools) {
    // The test request is smaller than rest, so this keeps it on the medium path, where splitting
    // happens.
    static_assert(FILLED_REGION::rest <= CORE::kMediumBlockLimit);
    struct CASE {
        std::size_t spare;
        bool split;
    };
    // The two cases stand on either side of the limit. A spare of kSplitSlack would leave 512
    // bytes after the new header, which the small pools already cover, so the block is given out
    // whole. With 16 more, 528 bytes remain and are split off.
    for (CASE c : {CASE{kSplitSlack, false}, CASE{kSplitSlack + 16, true}}) {
        FILLED_REGION region;
        ASSERT_EQ(region.heap.Stats().freeBlocks, 1u);
        char* block = static_cast<char*>(region.heap.Allocate(FILLED_REGION::rest - c.spare));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(region.heap.Stats().freeBlocks, c.split ? 1u : 0u);
        if (c.split) {
            // The rest is a free block of spare - header bytes right after the block.
            const std::size_t left = c.spare - kBlockHeader;
            EXPECT_EQ(left, CORE::kSmallBlockLimit + 16);
            // Asking for exactly the leftover size must return the leftover itself. Its address
            // shows that it begins one block header after the end of the first block.
            EXPECT_EQ(region.heap.Allocate(left), block + (FILLED_REGION::rest - c.spare) + kBlockHeader);
        }
        EXPECT_EQ(region.heap.Stats().regions, 1u);
    }
}

TEST(Allocator, BestFitTakesTheTightestFreeBlock) {
    TEST_HEAP heap;
    // Free blocks of 1008, 3008 and 2000 bytes kept apart by used ones.
    std::vector<void*> keep;
    void* a = heap.Allocate(1008);
    keep.push_back(heap.Allocate(600));
    void* b = heap.Allocate(3008);
    keep.push_back(heap.Allocate(600));
    void* c = heap.Allocate(2000);
    keep.push_back(heap.Allocate(600));
    heap.Deallocate(a);
    heap.Deallocate(b);
    heap.Deallocate(c);
    EXPECT_EQ(heap.Stats().freeBlocks, 4u);  // the three and the region's tail
    // Searching in release order would meet the 3008-byte block first; best fit must pass over it
    // for the 2000-byte one.
    EXPECT_EQ(heap.Allocate(1900), c);
    EXPECT_EQ(heap.Allocate(900), a);
    EXPECT_EQ(heap.Allocate(2500), b);
    // The spare bytes (100, 108 and 508) are all below the split slack, so the three blocks were
    // used whole and the tail alone is still free.
    EXPECT_EQ(heap.Stats().freeBlocks, 1u);
}

TEST(Allocator, EmptyRegionKeptInReserveSecondReleased) {
    TEST_HEAP heap;
    // Four 0x40000 blocks need two regions (three fit in one).
    void* blocks[4];
    for (void*& b : blocks) b = heap.Allocate(0x40000);
    EXPECT_EQ(heap.Stats().regions, 2u);
    // Free out of order so that blocks coalesce on both sides.
    for (int i : {1, 0, 3, 2}) heap.Deallocate(blocks[i]);
    // Block 1 is released between two used neighbours, then block 0 merges with it. Block 3
    // empties the second region, and block 2 joins the free space on both its sides and empties
    // the first. With two regions empty, one is kept and the other goes back to the system.
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.regions, 1u);
    EXPECT_TRUE(s.reserveHeld);
    EXPECT_EQ(s.systemBytes, 0x100000u);
    EXPECT_EQ(s.freeBlocks, 0u);
    // The reserve serves the next medium request without a new region.
    void* again = heap.Allocate(5000);
    s = heap.Stats();
    EXPECT_EQ(s.regions, 1u);
    // The flag stands for a wholly empty region, so it drops as soon as the region serves a block.
    EXPECT_FALSE(s.reserveHeld);
    heap.Deallocate(again);
}

// Checks the tree's shape after every step: in-order sizes never decrease,
// parent links agree, and BestFit equals a plain search.
class FreeTreeCheck {
public:
    explicit FreeTreeCheck(const FREE_TREE& tree) : tree_(tree) {}
    // The ASSERT macros return from the enclosing function, which must therefore be void; this is
    // why Walk hands its result back through a vector.
    void Verify(const std::vector<BLOCK_HEADER*>& members) {
        std::vector<std::size_t> inOrder;
        Walk(tree_.Root(), nullptr, inOrder);
        ASSERT_EQ(inOrder.size(), members.size());
        ASSERT_EQ(tree_.Count(), members.size());
        ASSERT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end()));
        // The sizes inserted by the test run from 528 to 3712, so 0 must find the smallest block,
        // 700 and 1500 fall inside the range, and 4000 must find nothing.
        for (std::size_t want : {std::size_t{0}, std::size_t{700}, std::size_t{1500}, std::size_t{4000}}) {
            BLOCK_HEADER* expected = nullptr;
            for (BLOCK_HEADER* m : members)
                if (m->size >= want && (!expected || m->size < expected->size))
                    expected = m;
            BLOCK_HEADER* got = tree_.BestFit(want);
            // Compares sizes, not pointers: among blocks of equal size any one is a correct
            // answer. Null counts as 0 on both sides.
            ASSERT_EQ(got ? got->size : 0, expected ? expected->size : 0) << want;
        }
    }

private:
    // Visits the smaller-or-equal side, the node, then the larger side, so a well-formed tree
    // yields ascending sizes. The parent is passed down so that each upward link is checked
    // against the real path.
    void Walk(BLOCK_HEADER* node, BLOCK_HEADER* parent, std::vector<std::size_t>& out) {
        if (!node)
            return;
        TREE_LINKS* l = FREE_TREE::Links(node);
        ASSERT_EQ(l->parent, parent);
        Walk(l->smallerOrEqual, node, out);
        out.push_back(node->size);
        Walk(l->larger, node, out);
    }
    const FREE_TREE& tree_;
};

TEST(Allocator, FreeTreeStaysOrderedThroughTiesAndRemovals) {
    // Imitates a free block in memory: the tree links sit directly behind the header, where
    // FREE_TREE::Links has to find them.
    struct NODE {
        BLOCK_HEADER header;
        TREE_LINKS links;
    };
    // Sized once and never grown, because the tree and members hold pointers into it.
    std::vector<NODE> nodes(300);
    std::mt19937 rng(7);
    FREE_TREE tree;
    FreeTreeCheck check(tree);
    std::vector<BLOCK_HEADER*> members;
    for (NODE& n : nodes) {
        // There are 200 possible sizes for 300 nodes, so at least 100 nodes repeat a size that is
        // already present.
        n.header.size = 528 + 16 * (rng() % 200);  // many ties
        tree.Insert(&n.header);
        members.push_back(&n.header);
    }
    check.Verify(members);
    while (!members.empty()) {
        std::size_t i = rng() % members.size();
        tree.Remove(members[i]);
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
        if (members.size() % 10 == 0)
            check.Verify(members);
        // Zero is also a multiple of 7, so without the empty test back() would be called on an
        // empty vector after the last removal.
        if (members.size() % 7 == 0 && !members.empty()) {  // re-insert some to mix the shape
            tree.Remove(members.back());
            tree.Insert(members.back());
        }
    }
    EXPECT_EQ(tree.Root(), nullptr);
}

// Random allocations and releases of mixed sizes, checked against a model of
// what every live block must contain.
TEST(Allocator, ChurnKeepsEveryBlockIntact) {
    TEST_HEAP heap;
    struct LIVE {
        unsigned char* p;
        std::size_t size;
        unsigned char seed;
    };
    std::vector<LIVE> live;
    std::mt19937 rng(12345);
    auto pickSize = [&]() -> std::size_t {
        unsigned r = rng() % 100;
        // About 70 in 100 requests are small (0 to 512), 27 medium (513 plus a power of two, 514
        // to 131585) and 3 large (0x40001 to 0x60000). The fixed seed makes a failing step
        // repeatable.
        if (r < 70)
            return rng() % 513;
        if (r < 97)
            return 513 + (std::size_t{1} << (rng() % 18)) % (0x40000 - 512);
        return 0x40001 + rng() % 0x20000;
    };
    // Each block is filled with its own byte; it is intact when its first byte
    // is that byte and every byte equals the next.
    auto fill = [](const LIVE& b) { std::memset(b.p, b.seed, b.size); };
    auto intact = [](const LIVE& b) {
        // Comparing the block with itself shifted by one byte proves all bytes equal without a
        // second buffer. An empty block is accepted first, since it has no first byte to read and
        // size - 1 would wrap.
        return b.size == 0 || (b.p[0] == b.seed && std::memcmp(b.p, b.p + 1, b.size - 1) == 0);
    };
    for (int step = 0; step < 20000; ++step) {
        // Releases are the rarer choice at 45 in 100, so the live set grows until it passes 400;
        // from then on a release is forced, which limits it to 401 blocks.
        bool release = !live.empty() && (live.size() > 400 || rng() % 100 < 45);
        if (release) {
            std::size_t i = rng() % live.size();
            ASSERT_TRUE(intact(live[i])) << "step " << step;
            heap.Deallocate(live[i].p);
            // Fills the gap with the last entry, so removal does not shift the vector; the order
            // of live blocks has no meaning.
            live[i] = live.back();
            live.pop_back();
        } else {
            // Braced initialisers are evaluated left to right, so the size is drawn before the
            // seed and the random sequence stays the same from run to run.
            LIVE b{nullptr, pickSize(), static_cast<unsigned char>(rng())};
            b.p = static_cast<unsigned char*>(heap.Allocate(b.size));
            ASSERT_NE(b.p, nullptr);
            ASSERT_TRUE(Aligned16(b.p));
            ASSERT_EQ(SizeWord(b.p), b.size);
            fill(b);
            live.push_back(b);
        }
    }
    for (const LIVE& b : live) {
        ASSERT_TRUE(intact(b));
        heap.Deallocate(b.p);
    }
    CORE::ALLOCATOR_STATS s = heap.Stats();
    EXPECT_EQ(s.pages, 0u);
    EXPECT_EQ(s.freeBlocks, 0u);
    EXPECT_EQ(s.largeBlocks, 0u);
    EXPECT_EQ(s.regions, 1u);  // coalescing made every region whole; one stays in reserve
    EXPECT_TRUE(s.reserveHeld);
}

TEST(Allocator, ThreadsShareTheProcessHeap) {
    // Each thread has its own generator, block list and result flag, so the heap is the one thing
    // the threads contend for.
    auto worker = [](unsigned seed, bool* ok) {
        std::mt19937 rng(seed);
        std::vector<std::pair<unsigned char*, std::size_t>> mine;
        for (int step = 0; step < 20000; ++step) {
            if (!mine.empty() && (mine.size() > 64 || rng() % 2)) {
                auto [p, n] = mine.back();
                mine.pop_back();
                // The fill byte comes from the thread's seed and the block size, so blocks of
                // equal size in two threads hold different bytes and a slot given out twice would
                // show.
                for (std::size_t i = 0; i < n; ++i)
                    if (p[i] != static_cast<unsigned char>(seed + n))
                        *ok = false;
                CORE::Deallocate(p);
            } else {
                // One request in eight is medium (513 to 4512) and the rest are small (0 to 299),
                // which mixes both paths under contention.
                std::size_t n = rng() % 8 ? rng() % 300 : 513 + rng() % 4000;
                auto* p = static_cast<unsigned char*>(CORE::Allocate(n));
                std::memset(p, static_cast<unsigned char>(seed + n), n);
                mine.emplace_back(p, n);
            }
        }
        for (auto [p, n] : mine) CORE::Deallocate(p);
    };
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t) threads.emplace_back(worker, t + 1, &ok[t]);
    // The flags may be read only after the joins, which make the threads' writes visible here.
    for (std::thread& t : threads) t.join();
    for (bool b : ok) EXPECT_TRUE(b);
}

// Where the exhaustion tests keep their block: a compiler may drop an
// allocation whose result nobody uses, and with it the throw.
[[maybe_unused]] static void* volatile g_keptBlock = nullptr;

TEST(Allocator, OperatorNewForms) {
    // An alignment above the default of operator new makes the compiler choose the overloads that
    // take std::align_val_t.
    struct alignas(64) WIDE {
        char bytes[64];
    };
    auto* one = new int(5);
    auto* many = new int[100]();
    auto* wide = new WIDE;
    auto* wides = new WIDE[3];
    auto* quiet = new (std::nothrow) double(2.5);
    EXPECT_TRUE(Aligned16(one) && Aligned16(many) && Aligned16(quiet));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wides) % 64, 0u);
#if !defined(OXLIN_SYSTEM_ALLOCATOR) || !OXLIN_SYSTEM_ALLOCATOR
    EXPECT_EQ(CORE::RequestedSize(one), sizeof(int));
    EXPECT_GE(CORE::RequestedSize(wide), sizeof(WIDE));
    // Exhaustion throws (sanitizer allocators abort instead, so only here).
    EXPECT_THROW(g_keptBlock = ::operator new (~std::size_t{0} / 2), std::bad_alloc);
    EXPECT_THROW(g_keptBlock = ::operator new[](~std::size_t{0} / 2, std::align_val_t{64}), std::bad_alloc);
    EXPECT_EQ(::operator new (~std::size_t{0} / 2, std::nothrow), nullptr);
    EXPECT_EQ(::operator new (~std::size_t{0} / 2, std::align_val_t{64}, std::nothrow), nullptr);
#endif
    delete one;
    delete[] many;
    delete wide;
    delete[] wides;
    ::operator delete(quiet, std::nothrow);

    void* zero = ::operator new(0);
    // The standard requires a non-null pointer even for a request of zero bytes.
    EXPECT_NE(zero, nullptr);
    ::operator delete (zero, std::size_t{0});
    GlobalOperatorDelete(::operator new(40));
}

#if !defined(OXLIN_SYSTEM_ALLOCATOR) || !OXLIN_SYSTEM_ALLOCATOR
TEST(Allocator, NewHandlerRunsBeforeBadAlloc) {
    // Static because a new-handler is a plain function pointer: the lambda may capture nothing,
    // yet must reach the counter. It is reset below so that the test can be repeated in one
    // process.
    static int calls = 0;
    calls = 0;
    std::set_new_handler([] {
        if (++calls == 3)
            std::set_new_handler(nullptr);
    });
    EXPECT_THROW(g_keptBlock = ::operator new (~std::size_t{0} / 2), std::bad_alloc);
    // operator new tries again after each handler call and throws once no handler is installed.
    // The third call removes the handler, so the next failure ends the loop with the count at 3.
    EXPECT_EQ(calls, 3);
}
#endif

// Every build checks the headers of a released block and ends with the
// fatal error when they do not belong to a live block.
TEST(AllocatorDeathTest, DoubleReleaseIsFatal) {
    using ::testing::ExitedWithCode;
    for (bool merged : {false, true}) {
        TEST_HEAP heap;
        void* keep = heap.Allocate(1000);
        void* block = heap.Allocate(2000);
        // Keeps the released block from merging with the region's free tail, so the unmerged case
        // finds its header where it was.
        void* after = heap.Allocate(1000);
        heap.Deallocate(block);
        if (merged)
            heap.Deallocate(keep);  // the block's header is absorbed into its neighbour
        // The statement runs in a child process that must exit with code 3; the parent's heap
        // never sees the second release.
        EXPECT_EXIT(heap.Deallocate(block), ExitedWithCode(3),
                    "Fatal: engine allocator: medium block not in use")
            << merged;
        heap.Deallocate(after);
    }
    // The smallest class, one in the middle and the largest small size.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{512}}) {
        TEST_HEAP heap;
        void* keep = heap.Allocate(size);  // the page stays in use
        void* block = heap.Allocate(size);
        heap.Deallocate(block);
        EXPECT_EXIT(heap.Deallocate(block), ExitedWithCode(3),
                    "Fatal: engine allocator: small block released twice")
            << size;
        heap.Deallocate(keep);
    }
    TEST_HEAP heap;
    void* aligned = heap.AllocateAligned(64, 256);
    heap.Deallocate(aligned);
    // No other block keeps the page in use here, yet the second release must still end with the
    // same message.
    EXPECT_EXIT(heap.Deallocate(aligned), ExitedWithCode(3),
                "Fatal: engine allocator: small block released twice");
}

TEST(AllocatorDeathTest, ForeignReleaseIsFatal) {
    using ::testing::ExitedWithCode;
    TEST_HEAP heap;
    // Blocks that never came from the heap, their size words chosen for each path.
    alignas(16) std::size_t fake[8] = {};
    // Four words in, the pointer is still 16-byte aligned and leaves room for a forged header:
    // fake[3] is read as the size word, and fake[2], in the page position, stays zero.
    void* block = &fake[4];
    const struct {
        std::size_t size;
        const char* message;
    } cases[] = {
        {16, "small block with a broken page"},
        {4000, "medium block not in use"},
        {CORE::kMediumBlockLimit + 1, "large block with a broken header"},
    };
    for (const auto& c : cases) {
        // The size word alone selects the path taken by the release, so each value leads to a
        // different header check.
        fake[3] = c.size;
        EXPECT_EXIT(heap.Deallocate(block), ExitedWithCode(3), c.message) << c.size;
    }
    // A pointer into the middle of a pooled block.
    char* inside = static_cast<char*>(heap.Allocate(200));
    std::memset(inside, 0, 200);
    // Forges a slot header inside a real block, with a small size and the true page pointer. Size
    // and page both look right, so the slot's position in the page is what must give it away.
    reinterpret_cast<std::size_t*>(inside + 48)[-1] = 16;
    reinterpret_cast<void**>(inside + 48)[-2] = reinterpret_cast<void**>(inside)[-2];  // its page
    EXPECT_EXIT(heap.Deallocate(inside + 48), ExitedWithCode(3), "small block outside its page");
    EXPECT_EXIT(heap.Deallocate(inside + 8), ExitedWithCode(3), "misaligned block");
    // The real block is still live, because the faulty releases above ran in child processes.
    heap.Deallocate(inside);
}

TEST(Allocator, OwnershipHelpers) {
    // Static because member functions of a local class cannot use the automatic variables of the
    // enclosing function.
    static int destroyed = 0;
    struct BASE {
        virtual ~BASE() = default;
    };
    struct DERIVED : BASE {
        ~DERIVED() override { ++destroyed; }
    };
    destroyed = 0;

    char outside[8];
    CORE::BUFFER_HOLDER borrowed{outside, sizeof outside, false};
    borrowed.Free();  // not owned: left alone
    CORE::BUFFER_HOLDER owned{CORE::Allocate(64), 64, true};
    owned.Free();
    EXPECT_EQ(owned.buffer, nullptr);

    void* slot = CORE::Allocate(10);
    // Takes the slot by reference and clears it, which is what makes the repeated call below
    // harmless.
    CORE::DeletePointee(slot);
    CORE::DeletePointee(slot);  // empty slot: nothing
    EXPECT_EQ(slot, nullptr);

    BASE* held = new DERIVED;
    CORE::HolderDelete(held);
    CORE::HolderDelete(held);
    CORE::DeleteViaVirtualDestructor<BASE>(new DERIVED);
    CORE::DeleteViaVirtualDestructor<BASE>(nullptr);
    {
        CORE::OWNER_PTR<BASE> owner(new DERIVED);
        CORE::OWNER_PTR<BASE> moved(std::move(owner));
        EXPECT_FALSE(owner);
        moved.Reset(new DERIVED);
    }
    // One each from HolderDelete, whose second call finds nothing, and DeleteViaVirtualDestructor;
    // then Reset destroys the object it replaces, and the end of the scope destroys the new one.
    // The moved-from owner adds none.
    EXPECT_EQ(destroyed, 4);
}

}  // namespace
