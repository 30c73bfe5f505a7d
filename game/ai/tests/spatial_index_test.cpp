/*
 * Checks a spatial index that files elements by whole-number cells and orders them by a key made
 * from the bits of x and y. Positions become cells, cells become keys, and box and nearest queries
 * then pick elements out of that order. Several elements may share a cell, and moving one gives a
 * new handle that replaces the old.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ground/spatial_index.h"

namespace {

struct ITEM {
    std::string name;
    bool wanted = true;
};

TEST(SpatialIndex, CellsAndKeys) {
    EXPECT_EQ(AI::CellOf(1.25f), 12);
    // Tenths of a unit are cut, not floored: -12.5 becomes -12, where flooring would give -13.
    EXPECT_EQ(AI::CellOf(-1.25f), -12) << "truncated toward zero";
    EXPECT_LT(AI::MortonKey(-1, 0), AI::MortonKey(0, 0)) << "a negative cell sorts below a positive one";
    EXPECT_LT(AI::MortonKey(0, -1), AI::MortonKey(0, 0));
    // Compared by XOR because the key of cell (0, 0) need not be 0, with negative cells sorting
    // below it.
    EXPECT_EQ(AI::MortonKey(1, 0) ^ AI::MortonKey(0, 0), 1u) << "x takes the even bits";
    EXPECT_EQ(AI::MortonKey(0, 1) ^ AI::MortonKey(0, 0), 2u) << "y the odd ones";
}

class SpatialIndexQueries : public ::testing::Test {
protected:
    void Add(ITEM& item, int x, int y) { index.Insert(&item, x, y); }
    std::vector<std::string> InBox(AI::CELL_BOX box) const {
        std::vector<std::string> names;
        index.VisitBox(box, [&](ITEM& item) { names.push_back(item.name); });
        return names;
    }
    AI::QUADTREE<ITEM> index;
    ITEM a{"a"}, b{"b"}, c{"c"}, d{"d"};
};

TEST_F(SpatialIndexQueries, BoxesFindEveryElementOfTheirCells) {
    Add(a, 5, 5);
    Add(b, 5, 5);
    Add(c, -3, 7);
    Add(d, 9, 9);
    EXPECT_EQ(InBox({5, 5, 6, 6}), (std::vector<std::string>{"a", "b"})) << "two at one cell";
    // The element at x 9 falls out, as the box ends before 9; the two at (5, 5) and the one at
    // (-3, 7) remain.
    EXPECT_EQ(InBox({-5, 0, 9, 10}).size(), 3u) << "the box's upper edges are open";
    // The left edge 6 lies beyond the right edge 5, so the box holds nothing.
    EXPECT_TRUE(InBox({6, 0, 5, 10}).empty());
}

TEST_F(SpatialIndexQueries, NearestAcceptedWithTiesToTheFirstInKeyOrder) {
    Add(a, 3, 0);
    // Three cells away like the first one, but x 3 sets key bits worth 5 and y 3 bits worth 10, so
    // the tie goes to the first.
    Add(b, 0, 3);  // the same distance, later in key order
    Add(c, 1, 1);
    Add(d, 50, 50);
    // The closest element, about 1.4 cells away, is refused first so that the tie decides; once
    // wanted, it wins.
    c.wanted = false;
    const auto accept = [](const ITEM& item) { return item.wanted; };
    EXPECT_EQ(index.FindNearest(0, 0, {-100, -100, 100, 100}, accept), &a);
    c.wanted = true;
    EXPECT_EQ(index.FindNearest(0, 0, {-100, -100, 100, 100}, accept), &c);
    EXPECT_EQ(index.FindNearest(50, 49, {-100, -100, 100, 100}, accept), &d);
    EXPECT_EQ(index.FindNearest(0, 0, {10, 10, 20, 20}, accept), nullptr);
}

TEST_F(SpatialIndexQueries, AMovedElementIsFoundAtItsNewCellOnly) {
    auto handle = index.Insert(&a, 0, 0);
    // A move within the same cell must still return a handle that the next move can use.
    handle = index.Move(handle, 0, 0);
    handle = index.Move(handle, 40, -40);
    EXPECT_TRUE(InBox({0, 0, 1, 1}).empty());
    EXPECT_EQ(InBox({40, -40, 41, -39}), (std::vector<std::string>{"a"}));
    index.Remove(handle);
    EXPECT_EQ(index.Count(), 0);
}

}  // namespace
