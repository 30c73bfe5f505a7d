/*
 * Checks the intrusive lists: the doubly linked DLIS, the rings of DLIST_HEAD and the singly
 * linked SLIST. The links sit inside the elements, so most tests put local objects or container
 * elements into a list and compare the order of their ids or keys with the expected one. A node
 * outside any list points to itself, which is how the tests see that removal and clearing really
 * let go of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "core/containers/dlist.h"
#include "core/containers/slist.h"

namespace CORE {
namespace {

// The key is what the sorts compare; the id tells equal keys apart, so tests can see their order.
struct ITEM : DLIS_NODE {
    int key = 0;
    int id = 0;
    ITEM(int k = 0, int i = 0) : key(k), id(i) {}
};
using ITEM_LIST = DLIS_OF<ITEM>;

std::vector<int> Ids(const ITEM_LIST& list) {
    std::vector<int> ids;
    for (const ITEM& item : list) {
        ids.push_back(item.id);
    }
    // The previous links must walk the same order backwards.
    std::vector<int> back;
    // A wrong previous link would not show in a forward walk, so each call of Ids also checks the
    // backward one.
    for (ITEM* p = list.Last(); p != nullptr; p = ITEM_LIST::Previous(p)) {
        back.insert(back.begin(), p->id);
    }
    EXPECT_EQ(ids, back);
    return ids;
}

TEST(Dlis, LinksAndSelfLinksNodes) {
    ITEM a(0, 1), b(0, 2), c(0, 3);
    ITEM_LIST list;
    list.PushBack(&a);
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Last(), &a);
    EXPECT_EQ(a.previous, nullptr);
    EXPECT_EQ(a.next, nullptr);
    list.PushFront(&b);
    list.InsertBefore(&a, &c);
    // The order grows from 1 to 2 1, then 2 3 1, then 2 3 1 4.
    list.InsertBefore(nullptr, new ITEM(0, 4));  // a null position appends
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(list.Count(), 4);
    // The list does not own its nodes. Item 4 is the only one made with new here, so it has to be
    // deleted by hand once PopBack returns it.
    delete list.PopBack();
    EXPECT_EQ(list.Remove(&c), &c);
    EXPECT_TRUE(c.IsSelfLinked());
    EXPECT_EQ(list.PopFront(), &b);
    EXPECT_TRUE(b.IsSelfLinked());
    EXPECT_EQ(Ids(list), (std::vector<int>{1}));
    std::vector<int> visited;
    // Clear passes each node to the callback and returns the node that was first, or null for an
    // empty list, as checked below.
    EXPECT_EQ(list.Clear([&](DLIS_NODE* n) { visited.push_back(static_cast<ITEM*>(n)->id); }), &a);
    EXPECT_EQ(visited, (std::vector<int>{1}));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(a.IsSelfLinked());
    EXPECT_EQ(list.Clear(), nullptr);
    ITEM copy(a);  // copies never carry links
    EXPECT_TRUE(copy.IsSelfLinked());
}

TEST(Dlis, InsertSortedPutsEqualKeysAfterExistingOnes) {
    std::vector<ITEM> items{{5, 1}, {1, 2}, {5, 3}, {3, 4}, {1, 5}, {5, 6}};
    ITEM_LIST list;
    for (ITEM& item : items) {
        list.InsertSorted([](const ITEM& a, const ITEM& b) { return a.key < b.key; }, &item);
    }
    // Key 1 holds ids 2 and 5, key 3 holds id 4, and key 5 holds ids 1, 3 and 6, each group in
    // order of insertion.
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 5, 4, 1, 3, 6}));
    list.Clear();
}

TEST(Dlis, SortsAreStable) {
    // The fixed seed gives the same keys in each run. With only ten different keys, the larger
    // sizes are full of ties, which is what a test of stability needs.
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 3, 31, 64, 1000}) {
        // The vector is filled completely before any item is linked, because growing it moves the
        // items and would leave links pointing at old addresses.
        std::vector<ITEM> items;
        for (int i = 0; i < size; ++i) {
            items.emplace_back(static_cast<int>(random() % 10), i);
        }
        std::vector<ITEM> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const ITEM& a, const ITEM& b) { return a.key < b.key; });
        std::vector<int> expected;
        for (const ITEM& item : sorted) {
            expected.push_back(item.id);
        }
        // Both sorts get the same items in the same starting order. The Clear at the end of each
        // round unlinks them for the next one.
        for (bool merge : {true, false}) {
            ITEM_LIST list;
            for (ITEM& item : items) {
                list.PushBack(&item);
            }
            if (merge) {
                list.Sort([](const ITEM& a, const ITEM& b) { return a.key < b.key; });
            } else {
                // The base class version compares plain nodes, so the comparison has to cast them
                // back to ITEM.
                list.DLIS::InsertionSort([](const DLIS_NODE* a, const DLIS_NODE* b) {
                    return static_cast<const ITEM*>(a)->key < static_cast<const ITEM*>(b)->key;
                });
            }
            EXPECT_EQ(Ids(list), expected) << "size " << size << (merge ? " merge" : " insertion");
            list.Clear();
        }
    }
}

TEST(Dlis, SpliceSwapAndAppendMapped) {
    ITEM a(0, 1), b(0, 2), c(0, 3), d(0, 4);
    ITEM_LIST one, two;
    one.PushBack(&a);
    one.PushBack(&b);
    two.PushBack(&c);
    two.PushBack(&d);
    // All of the second list moves in front of b in its own order: 1 2 and 3 4 become 1 3 4 2, and
    // the source is left empty.
    one.Splice(two, &b);  // before b
    EXPECT_TRUE(two.IsEmpty());
    EXPECT_EQ(Ids(one), (std::vector<int>{1, 3, 4, 2}));
    one.Swap(two);
    EXPECT_TRUE(one.IsEmpty());
    // A deque keeps its elements in place when more are added at the back. A vector could move
    // copies that are already linked.
    std::deque<ITEM> copies;
    one.AppendMapped(
        two,
        [&](DLIS_NODE* n) -> DLIS_NODE* { return &copies.emplace_back(0, static_cast<ITEM*>(n)->id * 10); },
        nullptr);
    EXPECT_EQ(Ids(one), (std::vector<int>{10, 30, 40, 20}));
    EXPECT_EQ(Ids(two), (std::vector<int>{1, 3, 4, 2}));
    one.Clear();
    two.Clear();
}

// Advance returns the number of steps it could not take. From index 3, four steps forward reach
// the tail after one and leave 3; from index 4, six steps back reach the head after four and leave
// 2.
TEST(Dlis, CursorStopsAtTheEnds) {
    std::vector<ITEM> items(5);
    ITEM_LIST list;
    for (ITEM& item : items) {
        list.PushBack(&item);
    }
    LIST_CURSOR cursor{list.Head()};
    EXPECT_EQ(cursor.Advance(3), 0);
    EXPECT_EQ(cursor.node, ITEM_LIST::Node(&items[3]));
    EXPECT_EQ(cursor.Advance(4), 3);
    EXPECT_EQ(cursor.node, list.Tail());
    EXPECT_EQ(cursor.Advance(-6), 2);
    EXPECT_EQ(cursor.node, list.Head());
    list.Clear();
}

// An object in two rings at once.
struct RECEIVER : DLIST_NODE<RECEIVER, 0>, DLIST_NODE<RECEIVER, 1> {
    int id;
    explicit RECEIVER(int i) : id(i) {}
};

using LINK0 = DLIST_NODE<RECEIVER, 0>;

template <int N>
std::vector<int> RingIds(const DLIST_HEAD<RECEIVER, N>& ring) {
    std::vector<int> ids;
    for (RECEIVER& r : ring) {
        ids.push_back(r.id);
    }
    return ids;
}

TEST(Ring, ObjectsSitInSeveralRingsAndUnlinkWhenDestroyed) {
    DLIST_HEAD<RECEIVER, 0> zero;
    DLIST_HEAD<RECEIVER, 1> one;
    RECEIVER a(1);
    {
        // The inner scope ends b while it is still linked in both rings; its destruction has to
        // take it out of each.
        RECEIVER b(2);
        zero.PushFront(&a);
        zero.PushFront(&b);  // newest first
        one.PushBack(&a);
        one.PushBack(&b);
        EXPECT_EQ(RingIds(zero), (std::vector<int>{2, 1}));
        EXPECT_EQ(RingIds(one), (std::vector<int>{1, 2}));
        EXPECT_EQ(zero.Next(&b), &a);
        // The last element has no next one, although the links themselves form a ring.
        EXPECT_EQ(zero.Next(&a), nullptr);
        EXPECT_EQ(one.Count(), 2);
    }
    EXPECT_EQ(RingIds(zero), (std::vector<int>{1}));
    EXPECT_EQ(RingIds(one), (std::vector<int>{1}));
    // Removing the current element during a walk is allowed.
    RECEIVER c(3);
    zero.PushBack(&c);
    // The loop must not need the links of the current element after the body, since Remove has cut
    // them by then.
    for (RECEIVER& r : zero) {
        DLIST_HEAD<RECEIVER, 0>::Remove(&r);
    }
    EXPECT_TRUE(zero.IsEmpty());
    // Element a has left ring 0 but is still in ring 1, so it is removed there separately.
    EXPECT_FALSE(LINK0::Link(&a)->IsLinked());
    DLIST_HEAD<RECEIVER, 1>::Remove(&a);
    EXPECT_TRUE(one.IsEmpty());
}

TEST(Ring, RemoveReturnsThePreviousNeighbour) {
    DLIST_HEAD<RECEIVER, 0> ring;
    RECEIVER a(1), b(2);
    ring.PushBack(&a);
    ring.PushBack(&b);
    DLIST_NODE_BASE* link = LINK0::Link(&b);
    EXPECT_EQ(link->Remove(), LINK0::Link(&a));
    // An unlinked node is its own neighbour, so a further Remove changes nothing and returns the
    // node itself.
    EXPECT_EQ(link->Remove(), link);  // a second removal is harmless
    ring.Clear();
    EXPECT_FALSE(LINK0::Link(&a)->IsLinked());
}

struct SITEM : SLIST_NODE {
    int key;
    explicit SITEM(int k) : key(k) {}
};

std::vector<int> Keys(const SLIST& list) {
    std::vector<int> keys;
    for (const SLIST_NODE* p = list.Head(); p != nullptr; p = p->next) {
        keys.push_back(static_cast<const SITEM*>(p)->key);
    }
    return keys;
}

TEST(Slist, PushRemoveSortAndAppendMapped) {
    SITEM a(3), b(1), c(2);
    SLIST list;
    list.PushFront(&a);
    list.PushFront(&b);
    list.PushFront(&c);
    EXPECT_EQ(Keys(list), (std::vector<int>{2, 1, 3}));
    // FindLink gives the address of the pointer that leads to the node. In the order 2 1 3, the
    // node with key 1 is reached through c.next, and a single link is enough to cut it out.
    EXPECT_EQ(list.FindLink(&b), &c.next);
    list.Sort([](const SLIST_NODE* x, const SLIST_NODE* y) {
        return static_cast<const SITEM*>(x)->key < static_cast<const SITEM*>(y)->key;
    });
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.Remove(&c));
    EXPECT_TRUE(c.IsSelfLinked());
    // The node is no longer in the list, so Remove reports false and the count stays at 2.
    EXPECT_FALSE(list.Remove(&c));
    EXPECT_EQ(list.Count(), 2);
    std::deque<SITEM> copies;
    // The list is appended to itself. The walk has to stop at the old end, or it would meet its
    // own copies and never finish: 1 3 becomes 1 3 11 13.
    list.AppendMapped(list, [&](SLIST_NODE* n) -> SLIST_NODE* {
        return &copies.emplace_back(static_cast<SITEM*>(n)->key + 10);
    });
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 3, 11, 13}));
    int visits = 0;
    list.Clear([&](SLIST_NODE* n) {
        // Each node is already unlinked when the callback gets it, so the callback may dispose of
        // it without harming the walk.
        EXPECT_TRUE(n->IsSelfLinked());
        ++visits;
    });
    EXPECT_EQ(visits, 4);
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace CORE
