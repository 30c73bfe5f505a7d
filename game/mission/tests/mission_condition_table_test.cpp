/*
 * Checks how a table of mission conditions is started, polled, counted and stopped, with a fake
 * world standing in for the game. The table keeps reading the world it was built with, so the
 * tests edit the world's fields and then call Poll; a started condition's count rises by one for a
 * poll that finds it true. Start fixes the argument and, for kills, the figure they are counted
 * from, so the world must be set up before it.
 */
#include "mission/core/mission_condition_table.h"

#include <gtest/gtest.h>

#include "defs/named_values.h"
#include "mission/testing/fake_condition_world.h"

namespace {

constexpr int kThrottleEqualAbove = 11;
constexpr int kShootPlanes = 30;

struct ConditionTableTest : ::testing::Test {
    // Must stay ahead of the table, which is built from it: members are initialised in the order
    // they are declared.
    GAME_TESTING::FAKE_CONDITION_WORLD world;
    MISSION_CONDITION_TABLE table{world};
};

}  // namespace

TEST_F(ConditionTableTest, AStartedConditionCountsThePollsThatFoundItTrue) {
    world.plane.throttle = 0.9f;
    table.Start(kThrottleEqualAbove, 80);
    EXPECT_TRUE(table.Started(kThrottleEqualAbove));
    table.Poll();
    table.Poll();
    world.plane.throttle = 0.5f;
    table.Poll();
    EXPECT_EQ(table.Count(kThrottleEqualAbove), 2);

    // Starting it again only clears the count: the argument stays 80.
    world.plane.throttle = 0.9f;
    // Throttle 0.9 is 90 %, which meets 80 but not 95, so the count of 1 after the next poll
    // proves that the old argument is kept.
    table.Start(kThrottleEqualAbove, 95);
    EXPECT_EQ(table.Count(kThrottleEqualAbove), 0);
    table.Poll();
    EXPECT_EQ(table.Count(kThrottleEqualAbove), 1);

    table.Stop(kThrottleEqualAbove);
    EXPECT_FALSE(table.Started(kThrottleEqualAbove));
    EXPECT_EQ(table.Count(kThrottleEqualAbove), 0);
    // The throttle still meets the condition here, so only the stop keeps the count at 0.
    table.Poll();
    EXPECT_EQ(table.Count(kThrottleEqualAbove), 0) << "a stopped condition is polled no more";
    table.Stop(kThrottleEqualAbove);  // stopping a stopped one changes nothing
    EXPECT_FALSE(table.Started(kThrottleEqualAbove));
}

TEST_F(ConditionTableTest, AConditionStartedAfterAStopTakesItsNewArgument) {
    world.planes = 5;
    table.Start(kShootPlanes, 2);
    world.planes = 7;
    table.Poll();
    EXPECT_EQ(table.Count(kShootPlanes), 1);
    table.Stop(kShootPlanes);
    table.Start(kShootPlanes, 1);
    // The second start counts from 7: 7 - 7 = 0 is below 1, and 8 planes give the one kill needed.
    table.Poll();
    EXPECT_EQ(table.Count(kShootPlanes), 0) << "one more kill than 7 is needed now";
    world.planes = 8;
    table.Poll();
    EXPECT_EQ(table.Count(kShootPlanes), 1);
}

TEST_F(ConditionTableTest, IdsWithoutAConditionAreIgnoredAndCountZero) {
    for (const int id : {-1, 0, 35, 49, 52, 255, 256, 100000}) {
        table.Start(id, 1);
        table.Poll();
        EXPECT_FALSE(table.Started(id)) << id;
        EXPECT_EQ(table.Count(id), 0) << id;
        table.Stop(id);
    }
}

// Slot 51 of the world's events checker turns with the player's plane: a
// level turn of 30 degrees to the right counts once the plane points there.
TEST_F(ConditionTableTest, TheTurnCheckerFollowsThePlayersPlane) {
    world.plane.forward = {1.0f, 0.0f, 0.0f};
    world.plane.up = {0.0f, 0.0f, 1.0f};
    ASSERT_TRUE(table.SetParameter("TurnDirQuality", 10));
    table.Start(51, 30);
    ASSERT_TRUE(table.Started(51));
    table.Poll();
    EXPECT_EQ(table.Count(51), 0);
    // The nose is at (cos 30, -sin 30), turned clockwise as seen from above, since z is up.
    world.plane.forward = {0.8660254f, -0.5f, 0.0f};
    table.Poll();
    EXPECT_EQ(table.Count(51), 1);
    // Without a plane the roll checker does not start valid and never counts.
    world.isPlane = false;
    table.Start(50, 90);
    table.Poll();
    EXPECT_EQ(table.Count(50), 0);
    EXPECT_TRUE(table.SetParameter("RollDirQuality", 5));
}

TEST_F(ConditionTableTest, StopAllStopsEveryStartedCondition) {
    world.plane.throttle = 1.0f;
    table.Start(kThrottleEqualAbove, 10);
    // An argument of 0 holds without a further kill, so both counts are 1 before StopAll clears
    // them.
    table.Start(kShootPlanes, 0);
    table.Poll();
    table.StopAll();
    for (const int id : {kThrottleEqualAbove, kShootPlanes}) {
        EXPECT_FALSE(table.Started(id)) << id;
        EXPECT_EQ(table.Count(id), 0) << id;
    }
    table.Poll();
    EXPECT_EQ(table.Count(kThrottleEqualAbove), 0);
}

TEST_F(ConditionTableTest, NamedParametersAreSetWithoutRegardToCase) {
    ASSERT_NE(table.Variables().Find("SpeedMin"), nullptr);
    EXPECT_TRUE(table.SetParameter("speedmin", 120));
    EXPECT_EQ(*table.Variables().Find("SpeedMin")->As<int>(), 120);
    EXPECT_FALSE(table.SetParameter("NoSuchValue", 1));
    EXPECT_FALSE(table.SetParameter(nullptr, 1));
    EXPECT_FALSE(table.SetParameter("", 1));
}
