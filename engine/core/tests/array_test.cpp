/*
 * Checks the growth arithmetic, storage ownership, element lifetimes and copying of ARRAY, and
 * then the pointer sort. TRACKED keeps one static count of live objects, which the tests compare
 * with the number of elements they expect; because the count is shared, a test has to leave it at
 * zero for the next one. Values turns an array into a vector for comparison, and RefsOf reads the
 * reference count of a string buffer to tell sharing from duplication.
 */
#include "core/containers/array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/containers/sort_pointers.h"
#include "core/text/strings.h"

namespace CORE {
namespace {

// An element with a constructor and destructor that counts the live objects,
// so that every array operation can be checked for leaks and double frees.
struct TRACKED {
    static inline int live = 0;
    int value = -1;
    TRACKED() { ++live; }
    TRACKED(int v) : value(v) { ++live; }
    TRACKED(const TRACKED& o) : value(o.value) { ++live; }
    // A moved-from object stays alive until its own destructor runs, so a move raises the count
    // just as a copy does. The source is marked -2, which differs from the default -1, so a
    // moved-from element left in an array shows up in the values.
    TRACKED(TRACKED&& o) noexcept : value(o.value) {
        o.value = -2;
        ++live;
    }
    // Assignment creates no object and so leaves the count alone. Declaring it also means there is
    // no move assignment: assigning from a temporary copies the value and does not mark the source
    // with -2.
    TRACKED& operator=(const TRACKED&) = default;
    ~TRACKED() { --live; }
};

template <class A>
std::vector<int> Values(const A& array) {
    std::vector<int> values;
    for (const auto& e : array) {
        // Decided at compile time, because TRACKED has no conversion to int and the other branch
        // would not compile for it.
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TRACKED>) {
            values.push_back(e.value);
        } else {
            values.push_back(e);
        }
    }
    return values;
}

// The header lies directly in front of the characters, so one TEXT_HEADER back from c_str()
// reaches it. Valid only for strings whose buffer has such a header.
int RefsOf(const STRING& s) {
    return (reinterpret_cast<const TEXT_HEADER*>(s.c_str()) - 1)->refs;
}

TEST(ArrayGrowth, SingleInsertionGrowsGeometricallyOrByStep) {
    struct CASE {
        int step;
        int fullCapacity;
        int expected;
    };
    // step 0: c/8 + c/2 + 32 more slots; step n: n more slots.
    for (CASE c : {CASE{0, 0, 32}, CASE{0, 64, 136}, CASE{0, 32, 84}, CASE{10, 10, 20}, CASE{10, 0, 10}}) {
        ARRAY<int> a(0, c.step);
        // Fills the array to exactly its capacity, so the Add below must reallocate. For capacity
        // 64 and step 0 that gives 64 + 8 + 32 + 32 = 136; for 32 it gives 32 + 4 + 16 + 32 = 84.
        a.SetCountExact(c.fullCapacity);
        ASSERT_EQ(a.Capacity(), c.fullCapacity);
        a.Add(7);
        EXPECT_EQ(a.Capacity(), c.expected) << "step " << c.step << " capacity " << c.fullCapacity;
        EXPECT_EQ(a.Count(), c.fullCapacity + 1);
        EXPECT_EQ(a.Last(), 7);
    }
}

TEST(ArrayGrowth, RangeInsertionAddsShortagePlusExtra) {
    ARRAY<int> a{1, 2, 3, 4};  // exact: capacity 4
    ASSERT_EQ(a.Capacity(), 4);
    // The division 4/8 is an integer one and yields 0, so the new capacity is 25 for 7 elements.
    a.InsertN(2, 3);  // 3 missing: 3 + 4/8 + 4/2 + 16
    EXPECT_EQ(a.Capacity(), 4 + 3 + 0 + 2 + 16);

    ARRAY<int> stepped(0, 4);
    stepped.InsertN(0, 4);  // step covers the shortage
    EXPECT_EQ(stepped.Capacity(), 4);
    // All 4 slots are taken, so 9 are missing: 9 / 4 + 1 = 3 steps add 12 slots. A shortage that
    // one step covers, as in the call before, takes a single step and not this formula.
    stepped.InsertN(0, 9);  // step x (9 / 4 + 1)
    EXPECT_EQ(stepped.Capacity(), 4 + 12);
}

TEST(ArrayGrowth, ExactOperationsAllocateOnlyWhatIsNeeded) {
    ARRAY<int> a;
    a.Resize(5);
    EXPECT_EQ(a.Capacity(), 5);
    // The argument counts free slots beyond the present elements, not a total: 5 + 3 = 8.
    a.Reserve(3);
    EXPECT_EQ(a.Capacity(), 8);
    EXPECT_EQ(a.Count(), 5);
    a.Reserve(3);  // already room
    EXPECT_EQ(a.Capacity(), 8);
    const int more[] = {1, 2, 3, 4};
    // Needs 5 + 4 = 9 slots where 8 exist, and grows by just the missing one.
    a.AppendRange(more, more + 4);
    EXPECT_EQ(a.Capacity(), 9);
    a.Resize(3);
    a.ShrinkToFit();
    EXPECT_EQ(a.Capacity(), 3);
}

TEST(ArrayStorage, ResizeZeroFreesAndResizeWithinCapacityKeepsTheBlock) {
    ARRAY<int> a;
    a.Add(1);
    int* block = a.data();
    a.Resize(20);  // within 32 slots
    EXPECT_EQ(a.data(), block);
    EXPECT_EQ(a.Count(), 20);
    a.Resize(2);
    EXPECT_EQ(a.data(), block);
    EXPECT_EQ(a.Capacity(), 32);
    // Resizing to zero gives the block back, whereas Clear destroys the elements and keeps it.
    a.Resize(0);
    EXPECT_FALSE(a.HasStorage());
    EXPECT_EQ(a.Capacity(), 0);
}

TEST(ArrayStorage, ArrayThatNeverAllocatedOwnsNothing) {
    {
        ARRAY<TRACKED> a;
        a.Clear();
        a.ShrinkToFit();
        a.Resize(0);
        a.ReleaseArrayStorage();
        EXPECT_FALSE(a.HasStorage());
        EXPECT_EQ(TRACKED::live, 0);
    }
    EXPECT_EQ(TRACKED::live, 0);
    ARRAY<int> empty;
    ARRAY<int> copy(empty);
    EXPECT_FALSE(copy.HasStorage());
}

TEST(ArrayStorage, ReleasingAMemberArrayDestroysItsElementsAndFreesItsBlock) {
    {
        CORE::ARRAY<TRACKED> member;
        for (int i = 0; i < 5; ++i) member.Add(TRACKED(i));
        // The destructor of the array still runs at the end of the scope. Release must therefore
        // leave it empty, or the second destruction would take the live count below zero.
        CORE::ReleaseInnerArray(member);
        EXPECT_EQ(TRACKED::live, 0);
        EXPECT_FALSE(member.HasStorage());
        EXPECT_TRUE(member.IsEmpty());
    }
    EXPECT_EQ(TRACKED::live, 0);
}

TEST(ArrayElements, InsertAndEraseKeepOrderAndBalanceConstruction) {
    {
        ARRAY<TRACKED> a;
        for (int i = 0; i < 40; ++i) {  // crosses the first reallocation
            a.Add(i);
        }
        // The old elements 10 to 39 move up by three, so the value 10 is found at index 13
        // afterwards.
        TRACKED* inserted = a.InsertN(10, 3);
        EXPECT_EQ(inserted, &a[10]);
        EXPECT_EQ(a[10].value, -1);  // default-constructed
        EXPECT_EQ(a[12].value, -1);
        EXPECT_EQ(a[9].value, 9);
        EXPECT_EQ(a[13].value, 10);
        a.Insert(0, TRACKED(100));
        EXPECT_EQ(a[0].value, 100);
        EXPECT_EQ(a[1].value, 0);
        // The insertion at the front moved the default elements from 10..12 to 11..13; the end
        // index 14 is exclusive.
        a.EraseRange(11, 14);  // the three default elements
        a.Erase(0);
        std::vector<int> expected;
        for (int i = 0; i < 40; ++i) {
            expected.push_back(i);
        }
        EXPECT_EQ(Values(a), expected);
        EXPECT_EQ(TRACKED::live, 40);
        a.Resize(45);
        EXPECT_EQ(TRACKED::live, 45);
        a.Clear();
        EXPECT_EQ(TRACKED::live, 0);
        EXPECT_TRUE(a.HasStorage());
    }
    EXPECT_EQ(TRACKED::live, 0);
}

TEST(ArrayElements, ElementsOfTheArrayItselfCanBeInsertedAndAppended) {
    ARRAY<TRACKED> a;
    a.SetCountExact(2);
    a[0].value = 1;
    a[1].value = 2;
    a.Add(a[0]);  // full: reallocates while the source is an element
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 1}));
    // Makes the capacity equal to the count, so that the append below cannot fit into the old
    // block.
    a.ShrinkToFit();
    a.AppendRange(a.begin(), a.end());  // reallocates under its own source
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 1, 1, 2, 1}));
    // Indices 3 and 4 hold 1 and 2. Destroying the old elements before reading the source would
    // lose them.
    a.AssignRange(a.begin() + 3, a.begin() + 5);  // assigning a part of itself
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
    auto& self = a;
    a = self;
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
    // Released by hand, since the array is still in scope when the live count is checked.
    a.ReleaseArrayStorage();
    EXPECT_EQ(TRACKED::live, 0);
}

TEST(ArrayCopy, CopiesAreDeepAndKeepTheGrowStep) {
    ARRAY<TRACKED> a(0, 5);
    a.Add(1);
    a.Add(2);
    ARRAY<TRACKED> b(a);
    EXPECT_EQ(b.GrowStep(), 5);
    b[0].value = 9;
    EXPECT_EQ(a[0].value, 1);
    ARRAY<TRACKED> c;
    c.Add(3);
    c.Add(4);
    c.Add(5);
    c = a;  // shrinks c to two elements
    EXPECT_EQ(Values(c), (std::vector<int>{1, 2}));
    // Two elements each in a, b and c; the third element c had before the assignment is gone.
    EXPECT_EQ(TRACKED::live, 6);
    ARRAY<TRACKED> moved(std::move(c));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 2}));
    EXPECT_FALSE(c.HasStorage());
    EXPECT_EQ(TRACKED::live, 6);
}

TEST(ArrayCopy, CopiedStringArraySharesEveryBuffer) {
    ARRAY<STRING> a;
    a.Add(STRING("alpha"));
    a.Add(STRING("beta"));
    a.InsertN(1, 1);  // an empty string between them
    ASSERT_EQ(RefsOf(a[0]), 1);
    // Copying a string takes another reference to its buffer, so each count goes from 1 to 2 and
    // the character pointers are equal.
    ARRAY<STRING> b(a);
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a[i].c_str(), b[i].c_str());
    }
    EXPECT_EQ(RefsOf(a[0]), 2);
    EXPECT_EQ(RefsOf(a[2]), 2);
    EXPECT_STREQ(b[1].c_str(), "");
    b.Clear();
    EXPECT_EQ(RefsOf(a[0]), 1);
    // Relocation on growth moves the strings without touching their counts.
    for (int i = 0; i < 100; ++i) {
        // The argument refers to an element of the array being changed. Each round adds one
        // reference to the "beta" buffer: 1 + 100 = 101.
        a.Insert(0, a.Last());
    }
    EXPECT_EQ(RefsOf(a[0]), 101);
    EXPECT_STREQ(a[a.Count() - 1].c_str(), "beta");
}

// A unique_ptr cannot be copied, so this compiles only if growth, Erase and moving the array never
// copy an element. Fifty elements go past the first capacity of 32.
TEST(ArrayElements, MoveOnlyElementsAreRelocated) {
    ARRAY<std::unique_ptr<int>> a;
    for (int i = 0; i < 50; ++i) {
        a.Add(std::make_unique<int>(i));
    }
    a.Erase(0);
    EXPECT_EQ(*a[0], 1);
    EXPECT_EQ(*a.Last(), 49);
    ARRAY<std::unique_ptr<int>> b(std::move(a));
    EXPECT_EQ(b.Count(), 49);
}

TEST(SortPointers, QuicksortThenOneInsertionPassSortsAnyArray) {
    std::mt19937 random(3);
    for (int size : {0, 1, 2, 15, 16, 17, 100, 1000}) {
        for (int range : {3, 1000}) {  // many equal keys, few equal keys
            std::vector<int> keys(static_cast<std::size_t>(size));
            for (int& k : keys) {
                k = static_cast<int>(random() % static_cast<unsigned>(range));
            }
            std::vector<int*> pointers;
            for (int& k : keys) {
                pointers.push_back(&k);
            }
            auto less = [](const int* a, const int* b) { return *a < *b; };
            int** first = pointers.data();
            // For size 0 both pointers are equal, so the two sorts must accept an empty range.
            int** last = first + pointers.size();
            // The two calls belong together: order is checked only after the insertion pass, so
            // this test does not promise that SortPointers alone gives a fully sorted range.
            SortPointers(first, last, less);
            InsertionSortPointers(first, last, less);
            std::vector<int> sorted;
            for (int* p : pointers) {
                sorted.push_back(*p);
            }
            // The pointers lead into keys, so keys may be sorted only after the values have been
            // read through them.
            std::sort(keys.begin(), keys.end());
            EXPECT_EQ(sorted, keys) << size << " " << range;
        }
    }
}

}  // namespace
}  // namespace CORE
