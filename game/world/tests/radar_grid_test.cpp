/*
 * Checks a wrap-around radar grid of 32 by 32 squares, each 8192 units wide, where a radar is
 * filed under the squares its range can reach. The tests add, move and remove radars, then read
 * the filing back through SquaresHolding and Filed and compare it with squares worked out by hand.
 * A square's number is row times 32 plus column, with the row taken from y and the column from x.
 * The last test covers the register, which finds a waiting radar by owner and kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "world/grids/radar_grid.h"

namespace {

// The result is passed straight to AddRadar, which takes ownership and returns the plain pointer
// that the tests go on using.
std::unique_ptr<VEX_RADAR> Radar(float x, float y, float range, int camp = 0) {
    auto radar = std::make_unique<VEX_RADAR>();
    radar->x = x, radar->y = y, radar->range = range, radar->camp = camp;
    return radar;
}

// The squares that hold the radar, each with how often.
std::vector<int> SquaresHolding(const VEX_RADAR_GRID& grid, const VEX_RADAR* radar) {
    std::vector<int> out;
    // Squares are walked from 0 up, so the result is in ascending order, and a radar filed twice
    // in one square is listed twice.
    for (int square = 0; square < VEX_RADAR_GRID::kSquares; ++square)
        for (const VEX_RADAR* held : grid.Square(square))
            if (held == radar)
                out.push_back(square);
    return out;
}

// Counts filings, not radars: one radar spread over nine squares adds 9. This shows up entries
// left behind by a move or a removal.
int Filed(const VEX_RADAR_GRID& grid) {
    int count = 0;
    for (int square = 0; square < VEX_RADAR_GRID::kSquares; ++square)
        count += static_cast<int>(grid.Square(square).size());
    return count;
}

TEST(RadarGrid, SquaresWrapAroundTheGrid) {
    struct CASE {
        float v;
        int square;
    };
    // Negative values must round down before wrapping: -100 lies in square -1, which wraps to 31,
    // while rounding toward zero would give 0. 262144 is 32 times 8192 and so wraps to 0. NaN and
    // values beyond the range of an int need handling of their own, because converting them
    // straight to an int is undefined.
    for (const CASE& c :
         {CASE{0.0f, 0}, CASE{8191.9f, 0}, CASE{8192.0f, 1}, CASE{-100.0f, 31}, CASE{-8192.0f, 31},
          CASE{-8193.0f, 30}, CASE{262144.0f, 0}, CASE{NAN, 0}, CASE{1.0e30f, 31}, CASE{-1.0e30f, 0}})
        EXPECT_EQ(VEX_RADAR_GRID::SquareOf(c.v), c.square) << c.v;
}

TEST(RadarGrid, ARadarIsFiledInEverySquareItsRangeReachesWrappingAtTheEdges) {
    VEX_RADAR_GRID grid;
    // The centre is column 0, row 31. 20000 / 8192 is about 2.44, which gives a reach of 3 squares
    // each way, so 7 by 7 = 49 filings.
    VEX_RADAR* radar = grid.AddRadar(Radar(100.0f, -100.0f, 20000.0f));
    EXPECT_EQ(VEX_RADAR_GRID::Reach(20000.0f), 3);
    const std::vector<int> squares = SquaresHolding(grid, radar);
    std::set<int> expected;
    for (int row : {28, 29, 30, 31, 0, 1, 2})
        for (int column : {29, 30, 31, 0, 1, 2, 3}) expected.insert(row * 32 + column);
    EXPECT_EQ(squares.size(), 49u);
    EXPECT_EQ(std::set<int>(squares.begin(), squares.end()), expected);
}

TEST(RadarGrid, RangeZeroCoversOnlyTheOwnSquareAndAHugeRangeEverySquareBounded) {
    VEX_RADAR_GRID grid;
    VEX_RADAR* small = grid.AddRadar(Radar(9000.0f, 17000.0f, 0.0f));
    // 9000 falls in column 1 and 17000 in row 2, so the square is 65.
    EXPECT_EQ(SquaresHolding(grid, small), std::vector<int>{2 * 32 + 1});

    VEX_RADAR_GRID wide;
    VEX_RADAR* huge = wide.AddRadar(Radar(0.0f, 0.0f, 1.0e20f));
    const std::vector<int> squares = SquaresHolding(wide, huge);
    // The set drops repeats, so this asks only that all 1024 squares are held. The count after
    // removal then proves that no filing stays behind.
    EXPECT_EQ(std::set<int>(squares.begin(), squares.end()).size(), 1024u);
    wide.RemoveRadar(huge);
    EXPECT_EQ(Filed(wide), 0);
}

TEST(RadarGrid, MovingWithinTheSquareKeepsTheFilingAndAcrossRefilesIt) {
    VEX_RADAR_GRID grid;
    VEX_RADAR* radar = grid.AddRadar(Radar(100.0f, 100.0f, 8000.0f));
    const std::vector<int> before = SquaresHolding(grid, radar);
    // x goes from 100 to 8000, still below 8192, so the square stays 0 and only the position
    // changes.
    grid.MoveRadar(radar, 8000.0f, 50.0f);
    EXPECT_EQ(radar->x, 8000.0f);
    EXPECT_EQ(SquaresHolding(grid, radar), before);

    // The new x lies in column 3, and a range of 8000 reaches one square each way: columns 2 to 4,
    // rows 31, 0 and 1. A total of 9 filings shows that the old ones are gone.
    grid.MoveRadar(radar, 3 * 8192.0f + 5.0f, 50.0f);
    std::vector<int> after = SquaresHolding(grid, radar);
    std::sort(after.begin(), after.end());
    std::vector<int> expected;
    for (int row : {0, 1, 31})
        for (int column : {2, 3, 4}) expected.push_back(row * 32 + column);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Filed(grid), 9);
}

TEST(RadarGrid, RemovingLeavesOtherRadarsFiledAndIgnoresStrangers) {
    VEX_RADAR_GRID grid;
    VEX_RADAR* first = grid.AddRadar(Radar(0.0f, 0.0f, 8000.0f));
    VEX_RADAR* second = grid.AddRadar(Radar(10.0f, 10.0f, 8000.0f));
    grid.RemoveRadar(first);
    // Both radars shared the same nine squares, so removal has to pick by pointer and not empty
    // the squares.
    EXPECT_TRUE(SquaresHolding(grid, first).empty());
    EXPECT_EQ(SquaresHolding(grid, second).size(), 9u);
    VEX_RADAR stranger;
    grid.RemoveRadar(&stranger);
    grid.RemoveRadar(nullptr);
    EXPECT_EQ(grid.RadarCount(), 1);
}

TEST(RadarGrid, CoverNeedsAnActiveRadarOfAnAlliedCampWithinRange) {
    VEX_RADAR_GRID grid;
    VEX_RADAR* radar = grid.AddRadar(Radar(0.0f, 0.0f, 1000.0f, 2));
    struct CASE {
        float x, y;
        std::uint32_t mask;
        bool active;
        bool covered;
    };
    // Bit n of the mask stands for camp n, so camp 2 needs 1u << 2. The range limit is exclusive:
    // 999 is covered, 1000 is not.
    for (const CASE& c :
         {CASE{999.0f, 0.0f, 1u << 2, true, true}, CASE{1000.0f, 0.0f, 1u << 2, true, false},
          CASE{100.0f, 0.0f, 1u << 1, true, false}, CASE{100.0f, 0.0f, 1u << 2, false, false}}) {
        radar->active = c.active;
        EXPECT_EQ(grid.Covered(c.x, c.y, c.mask), c.covered) << c.x << " " << c.mask << " " << c.active;
    }
}

}  // namespace

namespace {

// The register keeps radars by owner and kind: a waiting radar is handed
// over once, a radar without an owner is never registered, and the sweep
// of unseen ship radars leaves the ground radars and the seen ships alone.
TEST(RadarGrid, TheRegisterHandsOverWaitingRadarsAndDropsUnseenShips) {
    VEX_RADAR_GRID grid;
    VEX_RADAR* ground = grid.GetRadar(100.0f, 200.0f, 2, 5000.0f, 7, VEX_RADAR::kGround);
    EXPECT_EQ(grid.Registered(7, VEX_RADAR::kGround), ground);
    EXPECT_EQ(grid.Registered(7, VEX_RADAR::kShip), nullptr);
    EXPECT_TRUE(ground->active);
    EXPECT_EQ(ground->camp, 2);
    EXPECT_EQ(SquaresHolding(grid, ground).size(), 9u);
    // Taken over: the same radar, out of the register, still filed.
    EXPECT_EQ(grid.GetRadar(0.0f, 0.0f, 0, 1.0f, 7, VEX_RADAR::kGround), ground);
    EXPECT_EQ(grid.Registered(7, VEX_RADAR::kGround), nullptr);
    EXPECT_EQ(ground->x, 100.0f);
    EXPECT_EQ(grid.RadarCount(), 1);
    // No owner: a fresh radar each time, never registered.
    VEX_RADAR* loose = grid.GetRadar(0.0f, 0.0f, 0, 0.0f, -1, VEX_RADAR::kShip);
    EXPECT_NE(grid.GetRadar(0.0f, 0.0f, 0, 0.0f, -1, VEX_RADAR::kShip), loose);
    EXPECT_TRUE(grid.Register().empty());

    VEX_RADAR* seen = grid.GetRadar(0.0f, 0.0f, 1, 100.0f, 30, VEX_RADAR::kShip);
    VEX_RADAR* unseen = grid.GetRadar(9000.0f, 0.0f, 1, 100.0f, 31, VEX_RADAR::kShip);
    VEX_RADAR* waiting = grid.GetRadar(0.0f, 9000.0f, 1, 100.0f, 32, VEX_RADAR::kGround);
    // The sweep limit below is 5000: a radar last seen exactly then stays, one seen at 4000 goes.
    seen->lastSeen = 5000;
    unseen->lastSeen = 4000;
    const int filed = Filed(grid);
    grid.RemoveUnseen(VEX_RADAR::kShip, 5000);
    // A range of 100 still reaches one square each way, so the dropped radar accounts for 9
    // filings. The two ownerless ship radars made above stay filed.
    EXPECT_EQ(Filed(grid), filed - 9);
    EXPECT_EQ(grid.Registered(30, VEX_RADAR::kShip), seen);
    EXPECT_EQ(grid.Registered(31, VEX_RADAR::kShip), nullptr);
    EXPECT_EQ(grid.Registered(32, VEX_RADAR::kGround), waiting);
    // Removing a registered radar takes it out of the register too.
    grid.RemoveRadar(waiting);
    EXPECT_EQ(grid.Registered(32, VEX_RADAR::kGround), nullptr);
}

}  // namespace
