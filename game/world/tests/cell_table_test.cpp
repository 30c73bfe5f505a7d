/*
 * Checks the wrapping grid that sorts nodes into cells by position, and the crater reports that
 * gather new craters and flush them as messages. In the grid tests nodes are linked into a cell,
 * moved by placing them again, and unlinked by removal or when either side is destroyed. In the
 * crater tests a recording world supplies bounds, sectors and numbered craters, and notes each
 * registration. A flush registers the pending craters with that world and hands the encoded
 * messages to a callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include <set>
#include <vector>

#include "world/craters/crater_reports.h"
#include "world/grids/cell_table.h"

namespace {

// The order is the power of two of the width covered: 2^17 = 131072 = 256 cells of 512, and 2^16 =
// 65536 = 256 cells of 256. A cell's index is column + 256 * row, with both wrapped to 0..255, so
// x = -1 falls in column 255 and x = 131072 is back in column 0.
TEST(CellTable, Order17GivesAWrappingGridOf512UnitCells) {
    CELL_TABLE table(17);
    EXPECT_EQ(table.CellsPerRow(), 256);
    EXPECT_EQ(table.BucketCount(), 256 * 256);
    EXPECT_EQ(table.CellWidth(), 512);
    EXPECT_EQ(table.CellIndex(-1, 0), 255);  // the last column
    EXPECT_EQ(table.CellIndex(511, 0), 0);
    EXPECT_EQ(table.CellIndex(512, 512), 1 + 256);
    EXPECT_EQ(table.CellIndex(0, -1), 255 * 256);
    EXPECT_EQ(table.CellIndex(256 * 512, 0), 0);
    CELL_TABLE odd(16);
    EXPECT_EQ(odd.CellsPerRow(), 256);
    EXPECT_EQ(odd.CellWidth(), 256);
    EXPECT_EQ(odd.CellIndex(256, 256), 257);
}

TEST(CellTable, NodesMoveBetweenCellsAndNeighboursWrap) {
    CELL_TABLE table(17);
    CELL_NODE a, b, c, far;
    table.Place(a, 10, 10);
    table.Place(b, -10, -10);  // across both edges
    table.Place(c, 600, 10);
    table.Place(far, 5000, 5000);
    EXPECT_EQ(table.NodeCount(), 4);
    std::vector<CELL_NODE*> seen;
    table.VisitNeighbours(10, 10, [&](CELL_NODE& n) { seen.push_back(&n); });
    // Rows z + 1, z, z - 1 and columns x + 1, x, x - 1: c, a, then b.
    EXPECT_EQ(seen, (std::vector<CELL_NODE*>{&c, &a, &b}));
    // Placing a linked node moves it. 5000 and 5100 both divide by 512 to cell 9, and the newcomer
    // goes to the head of the list, ahead of the node already there.
    table.Place(c, 5100, 5100);
    EXPECT_EQ(table.First(table.CellIndex(5000, 5000)), &c);
    EXPECT_EQ(c.next, &far);
    table.Remove(c);
    // The second removal finds the node unlinked and must not lower the count again.
    table.Remove(c);
    EXPECT_EQ(table.NodeCount(), 3);
    EXPECT_EQ(table.First(table.CellIndex(5000, 5000)), &far);
    // Positions beyond the int range stay in the grid.
    CELL_NODE wild;
    table.Place(wild, 1e30f, -1e30f);
    EXPECT_GE(wild.index, 0);
    EXPECT_LT(wild.index, table.BucketCount());
}

// Records what the crater making asks of the world.
class RECORDING_CRATER_WORLD : public CRATER_WORLD {
public:
    // Craters are numbered from 100 in the order they are made.
    int next = 100;
    std::vector<int> registered;
    void Bounds(float& minX, float& minZ, float& maxX, float& maxZ) override {
        minX = minZ = 0;
        maxX = maxZ = 10000;
    }
    // Positions from x = 9000 on lie inside the bounds but in no sector, which gives a crater that
    // is made and yet not reported.
    int Sector(float x, float) override { return x < 9000 ? 1 : -1; }
    PENDING_CRATER Make(int, float x, float z, int, std::uint16_t key) override {
        PENDING_CRATER c;
        c.key = key, c.number = next++, c.x = x, c.z = z, c.radius = 40;
        return c;
    }
    void Register(const PENDING_CRATER& crater) override { registered.push_back(crater.number); }
};

using MESSAGES = std::vector<std::vector<std::uint8_t>>;

// The callback keeps a reference, so the vector must outlive it.
CRATER_REPORTS::SEND Into(MESSAGES& messages) {
    return [&messages](const std::vector<std::uint8_t>& m) { messages.push_back(m); };
}

TEST(CellTable, NodesAndTablesMayEndInEitherOrder) {
    auto first = std::make_unique<CELL_TABLE>(17);
    CELL_TABLE second(17);
    CELL_NODE kept;
    {
        // Leaving the block destroys this node while it is linked; it has to unlink itself, or the
        // cell's list would point at dead memory.
        CELL_NODE gone;
        first->Place(gone, 10.0f, 10.0f);
        first->Place(kept, 10.0f, 10.0f);
        EXPECT_EQ(first->NodeCount(), 2);
    }
    EXPECT_EQ(first->NodeCount(), 1);
    EXPECT_EQ(first->First(kept.index), &kept);
    // Placing into another table takes the node out of the first.
    second.Place(kept, 10.0f, 10.0f);
    EXPECT_EQ(first->NodeCount(), 0);
    EXPECT_EQ(second.NodeCount(), 1);
    first->Place(kept, 600.0f, 10.0f);
    // Destroying the table first must clear the link in the node that remains.
    first.reset();
    EXPECT_EQ(kept.table, nullptr);
    EXPECT_EQ(second.NodeCount(), 0);
    second.Remove(kept);  // unlinked: nothing happens
    const CELL_NODE copy(kept);
    EXPECT_EQ(copy.table, nullptr);
}

TEST(CraterReports, CloseExplosionsMakeOneCrater) {
    RECORDING_CRATER_WORLD world;
    CRATER_REPORTS reports;
    EXPECT_TRUE(reports.CreateCrater(world, 1000, 1000, 1, 2, 500));
    // 10 units from the first crater is too close and is refused; 20 units, on the next line, is
    // far enough.
    EXPECT_FALSE(reports.CreateCrater(world, 1010, 1000, 1, 2, 600));
    EXPECT_TRUE(reports.CreateCrater(world, 1020, 1000, 1, 2, 700));
    // The report is due 1000 after the latest accepted crater: 700 + 1000.
    EXPECT_EQ(reports.ReportTime(), 1700u);
    EXPECT_FALSE(reports.CreateCrater(world, -201, 1000, 1, 2, 700));  // outside the margin
    EXPECT_TRUE(reports.CreateCrater(world, 9500, 1000, 1, 2, 700));   // no sector: not reported
    EXPECT_EQ(reports.PendingCount(), 2);
}

TEST(CraterReports, OneMessagePerKeyInListOrder) {
    RECORDING_CRATER_WORLD world;
    CRATER_REPORTS reports;
    for (int i = 0; i < 10; ++i)
        reports.AddPending(PENDING_CRATER{static_cast<std::uint16_t>(i % 2 + 1), i, 0, 0, 0, false}, 0);
    MESSAGES messages;
    reports.Flush(world, Into(messages), 77);
    ASSERT_EQ(messages.size(), 2u);
    // A message is a 7-byte header and 4 bytes per crater. Keys alternate between 1 and 2, so each
    // gets five craters: numbers 0, 2, 4, 6, 8 and 1, 3, 5, 7, 9.
    EXPECT_EQ(messages[0].size(), 7u + 4 * 5);
    EXPECT_EQ(messages[0][1], 1);
    EXPECT_EQ(messages[0][3], 77);
    EXPECT_EQ(messages[0][7], 0);
    EXPECT_EQ(messages[0][11], 2);
    EXPECT_EQ(messages[1][7], 1);
    EXPECT_EQ(world.registered.size(), 10u);
    EXPECT_EQ(reports.ReportTime(), 0u);
    EXPECT_EQ(reports.PendingCount(), 0);
}

TEST(CraterReports, ManyCratersOfOneKeySplitAt508) {
    RECORDING_CRATER_WORLD world;
    CRATER_REPORTS reports;
    for (int i = 0; i < 600; ++i) reports.AddPending(PENDING_CRATER{3, i, 0, 0, 0, false}, 0);
    MESSAGES messages;
    reports.Flush(world, Into(messages), 0);
    ASSERT_EQ(messages.size(), 2u);
    // A message holds at most 508 craters, so 600 of one key become 508 + 92.
    EXPECT_EQ(messages[0].size(), 7u + 4 * 508);
    EXPECT_EQ(messages[1].size(), 7u + 4 * 92);
    EXPECT_EQ(world.registered.size(), 600u);
    // Without a session the craters are only registered.
    reports.AddPending(PENDING_CRATER{3, 1, 0, 0, 0, false}, 0);
    reports.Flush(world, nullptr, 0);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(world.registered.size(), 601u);
}

}  // namespace
