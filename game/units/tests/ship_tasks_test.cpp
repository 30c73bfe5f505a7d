// The ship tasks: the steering law's bearing and distance terms and its
// arrival, the column follower's point and its end without a ship ahead,
// the escorts' places around a convoy, the leader's engine cap while
// escorted, and the player-driven ship's keys.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/ground/marker_units.h"
#include "units/roadcars/drive_keys.h"
#include "units/ships/ship_strategies.h"
#include "units/ships/ship_uzer.h"
#include "units/tests/ship_group_fixture.h"

namespace {

using AI::SHIP_POINT;

class ShipTasksTest : public ::testing::Test {
protected:
    SHIP_TEST::GROUPS world;
};

TEST_F(ShipTasksTest, TheSteeringLawTurnsAsternTargetsAndCapsFarOnes) {
    struct CASE {
        const char* what;
        SHIP_POINT target;
        float rudder, engine;  // NAN: only the sign is checked below
    };
    const CASE cases[] = {
        {"straight astern: full rudder, engine astern", {0, -500}, -1.0f, -0.25f},
        {"3000 ahead: d is held to 2500, the demand to 1", {0, 3000}, 0.0f, 1.0f},
    };
    for (const CASE& c : cases) {
        AI::SHIPGROUP& g = world.Make("cargo1", 1, 0, 0);
        // Run after each group is made, because the leader's engine cap depends on the count of
        // escorts this sets.
        AI::SHIPGROUP::NumberEscorts();  // not escorted: no cap on the leader
        AI::SHIP& ship = g.First()->Ship();
        // Steering sets the rudder and engine as it goes and returns true only on arrival, so
        // false is expected for both far targets.
        EXPECT_FALSE(AI::SteerMember(*g.First(), c.target)) << c.what;
        EXPECT_FLOAT_EQ(ship.Motion().rudder, c.rudder) << c.what;
        EXPECT_FLOAT_EQ(ship.Motion().engine, c.engine) << c.what;
    }
}

TEST_F(ShipTasksTest, AShipOfRadiusSixtyArrivesWithinEighty) {
    AI::SHIPGROUP& g = world.Make("escort", 1, 0, 0);
    ASSERT_FLOAT_EQ(g.First()->GetRadius(), 60.0f);
    // The limit is the radius and 20 more, here 60 + 20 = 80, tried half a unit to either side.
    EXPECT_FALSE(AI::SteerMember(*g.First(), SHIP_POINT{0, 80.5f}));
    EXPECT_TRUE(AI::SteerMember(*g.First(), SHIP_POINT{0, 79.5f}));

    AI::DUMMYUNIT goal;
    // 79 is already inside the limit of 80, so the go-to has to end in its first step.
    goal.position = VECTOR3{0, 79.0f, 0};
    ASSERT_EQ(AI::SHIPTASKGOTOORG2FACTORY::Instance().PushTask(g.First(), &goal), 0);
    g.First()->StepTick(0.02f);
    EXPECT_EQ(g.First()->TopTask(), &AI::IdleTask()) << "the go-to ends on arrival";
}

TEST_F(ShipTasksTest, AnEscortedLeaderKeepsItsEngineAtNinetenths) {
    AI::SHIPGROUP& convoy = world.Make("cargo1", 2, 0, 0);
    AI::SHIPGROUP& escort = world.Make("escort", 1, 300, 0);
    AI::SHIPSTRATEGYDEFENCEFACTORY::Instance().PushTask(&escort, &convoy);
    AI::SHIPGROUP::NumberEscorts();
    ASSERT_EQ(convoy.EscortCount(), 1);
    AI::SHIP& leader = convoy.First()->Ship();
    // Starts at full power, so the 0.9 that follows has to come from the cap and not from an
    // engine still building up.
    leader.SetEngine(1.0f);
    AI::SteerMember(*convoy.First(), SHIP_POINT{0, 3000});
    EXPECT_FLOAT_EQ(leader.Motion().engine, 0.9f);
    AI::SHIP& second = convoy.Members()[1]->Ship();
    second.SetEngine(1.0f);
    AI::SteerMember(*convoy.Members()[1], SHIP_POINT{0, 3000});
    EXPECT_FLOAT_EQ(second.Motion().engine, 1.0f) << "only the leader is held";
}

TEST_F(ShipTasksTest, TheFollowerBlendsThePlacesAroundItAndPopsWithoutAShipAhead) {
    AI::SHIPGROUP& g = world.Make("cargo1", 2, 0, 0);
    AI::SHIP_MEMBER& second = *g.Members()[1];
    auto& follow = AI::SHIPTASKFOLLOWPREVFACTORY::Instance();
    ASSERT_EQ(follow.PushTask(&second, nullptr), 0);
    auto* task = static_cast<AI::SHIPTASKFOLLOWPREV*>(second.TopTask());
    // Behind the leader by 2 x (50 + 50 + 10); no ship before it or after the follower.
    const SHIP_POINT p = task->GetTargetPoint(second);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, -220.0f);

    // The follower moves up to the front, which leaves it no ship to follow.
    const auto gone = g.Leave(*g.First());
    ASSERT_EQ(g.First(), &second);
    // Asking for the point is also what pops the task, so the task pointer is not used again after
    // this call.
    const SHIP_POINT own = task->GetTargetPoint(second);
    EXPECT_FLOAT_EQ(own.y, second.GetPosition().y) << "its own position";
    EXPECT_EQ(second.TopTask(), &AI::IdleTask()) << "popped at once";
}

TEST_F(ShipTasksTest, ThreeEscortsOfATwoShipConvoyTakeHeadMiddleAndTailOnAlternateSides) {
    AI::SHIPGROUP& convoy = world.Make("cargo1", 2, 0, 0);  // ships at y 0 and -300, standing
    // The sideways distance: the escort's radius 60, the convoy ship's 50 and a gap of 75 make
    // 185. The head and tail places use three quarters of it, 138.75, the middle one all of it.
    const float w = 60.0f + 50.0f + 75.0f;
    struct CASE {
        int k;
        float x, y;
    };
    // Two ships give three places, and with two sides six indices before they repeat. Even indices
    // lie to the right and odd ones to the left. The head is 210 before the first ship and the
    // tail 210 behind the second, -300 - 210 = -510.
    const CASE cases[] = {
        {0, 0.75f * w, 210.0f},   // the head, to the right
        {1, -w, -150.0f},         // between the two, to the left
        {2, 0.75f * w, -510.0f},  // the tail, to the right
        {3, -0.75f * w, 210.0f},  // the head on the other side
        {6, 0.75f * w, 210.0f},   // k wraps at 2 x (count + 1)
    };
    for (const CASE& c : cases) {
        SHIP_POINT p;
        ASSERT_TRUE(AI::EscortPoint(convoy, 60.0f, c.k, &p));
        EXPECT_NEAR(p.x, c.x, 1e-3f) << "index " << c.k;
        EXPECT_NEAR(p.y, c.y, 1e-3f) << "index " << c.k;
    }
    SHIP_POINT p;
    EXPECT_FALSE(AI::EscortPoint(convoy, 60.0f, -1, &p));
}

TEST_F(ShipTasksTest, ThePlayerDrivesTheEngineAndRudderWithTheDrivingKeys) {
    AI::SHIPGROUP& g = world.Make("cargo1", 1, 0, 0);
    AI::SHIP_MEMBER& ship = *g.First();
    ASSERT_EQ(AI::SHIPUZERFACTORY::Instance().PushTask(&ship, nullptr), 0);
    ASSERT_EQ(AI::SHIPUZERFACTORY::Instance().Refuse(&g, nullptr), 2) << "ships only";
    // Updates the task alone and does not step the ship, so the values read are the ones the keys
    // have just set.
    const auto frame = [&] { ship.TopTask()->Factory().UpdateTask(ship.TopTask(), &ship); };
    const auto engine = [&] { return ship.Ship().Motion().engine; };
    // Presses within one frame add up: 0.6 + 0.6 = 1.2, which is then held to 1.
    AI::RaiseDriveKey(0, 0.6f), AI::RaiseDriveKey(0, 0.6f);
    frame();
    EXPECT_FLOAT_EQ(engine(), 1.0f) << "held to 1";
    // Key 1 takes away from what the engine already has, 1 - 0.5 = 0.5; unlike the rudder, the
    // engine keeps its setting between frames.
    AI::RaiseDriveKey(1, 0.5f);
    frame();
    EXPECT_FLOAT_EQ(engine(), 0.5f);
    // Key 2 stops the engine whatever its strength, here 0.
    AI::RaiseDriveKey(2, 0.0f);
    frame();
    EXPECT_FLOAT_EQ(engine(), 0.0f);
    frame();
    EXPECT_FLOAT_EQ(engine(), 0.0f) << "and from the next frame on";

    AI::RaiseDriveKey(3, 0.3f);
    frame();
    EXPECT_FLOAT_EQ(ship.Ship().Motion().rudder, 0.3f);
    frame();
    EXPECT_FLOAT_EQ(ship.Ship().Motion().rudder, 0.0f) << "a frame without a key takes it back";

    // Taken while the task is still on top, since TopTask no longer gives it once the order of no
    // kind has ended it.
    auto* uzer = static_cast<AI::SHIPUZER*>(ship.TopTask());
    ship.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    AI::RaiseDriveKey(0, 0.6f);
    EXPECT_FLOAT_EQ(uzer->engineCommand, 0.0f) << "an ended task hears no keys";
}

}  // namespace
