// The ship's motion law and cargo: the turn that reverses stops at 0 and
// clears the rudder, the engine's speed steps, the pitch crossing the
// vertical, the turn limit growing with speed, the hold's unloading, and the
// console's "shdir" turning the viewed ship.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/ascii_commands.h"
#include "units/ships/ship_mission_kind.h"
#include "units/ships/ship_motion.h"
#include "units/tests/ship_fixture.h"

namespace {

using AI::SHIP_HULL_LIMITS;
using AI::SHIP_MOTION;

constexpr float kPi = 3.14159265f;

SHIP_HULL_LIMITS Hull() {
    SHIP_HULL_LIMITS h;
    h.maxSpeed = 10, h.asternSpeed = 3, h.maxTurnRate = 0.2f, h.turnAcceleration = 0.05f;
    h.acceleration = 0.5f, h.turnRateFactor = 0.01f;
    return h;
}

TEST(ShipMotionTest, AReversingTurnFirstStopsAndClearsTheRudder) {
    SHIP_MOTION m;
    const SHIP_HULL_LIMITS hull = Hull();
    m.SetRudder(1.0f);
    // 400 steps of 0.1 s are 40 s, ample for the turn rate to settle at its limit before the
    // rudder is reversed.
    for (int i = 0; i < 400; ++i) m.Step(hull, 1.0f, 0.1f);
    const float maxTurn = SHIP_MOTION::kTurnRateAtRest;  // at rest
    EXPECT_NEAR(m.turnRate, maxTurn, 1e-5f);
    m.SetRudder(-1.0f);
    int steps = 0;
    // The bound of 100 steps ends the loop even if the rudder is never cleared; the check after it
    // then fails instead of the test hanging.
    while (m.rudder != 0.0f && steps < 100) {
        m.Step(hull, 1.0f, 0.1f);
        ++steps;
        // The step that clears the rudder also brings the rate to 0, so only steps that leave the
        // rudder set must show a positive rate.
        if (m.rudder != 0.0f) {
            EXPECT_GT(m.turnRate, 0.0f) << "the turn rate falls toward 0 while the rudder holds";
        }
    }
    EXPECT_EQ(m.rudder, 0.0f);
    EXPECT_EQ(m.turnRate, 0.0f) << "the reversal stops at 0; the task must ask again";
    m.Step(hull, 1.0f, 0.1f);
    EXPECT_EQ(m.turnRate, 0.0f);
}

TEST(ShipMotionTest, TheEngineRaisesTheSpeedByTheAccelerationUpToTheFactorsTop) {
    SHIP_MOTION m;
    const SHIP_HULL_LIMITS hull = Hull();
    m.Step(hull, 1.0f, 0.5f);
    EXPECT_EQ(m.speed, 0.0f) << "engine 0 on level water keeps the ship at rest";
    m.SetEngine(1.0f);
    m.Step(hull, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, 0.25f);
    // A step adds 0.5 x 0.5 s = 0.25, so the top of 10 x 0.5 = 5 is reached after 20 steps; the
    // rest show that the speed holds there.
    for (int i = 0; i < 100; ++i) m.Step(hull, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, 5.0f) << "maximum x speed factor";
    m.SetEngine(-1.0f);
    // Going from 5 to -3 takes 32 steps of 0.25. With the speed factor applied astern, the result
    // would be -1.5.
    for (int i = 0; i < 100; ++i) m.Step(hull, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, -3.0f) << "astern at the hull's astern speed, the factor not applied";
    // An engine setting above 1 is clamped, and SetEngine returns the setting it kept.
    EXPECT_EQ(m.SetEngine(7.0f), 1.0f);
}

TEST(ShipMotionTest, APitchCrossingTheVerticalTurnsHeadingAndRollByPi) {
    SHIP_MOTION m;
    // At a rate of 1, a step of 0.1 s carries the pitch from 0.01 short of the vertical to about
    // 0.09 past it, so the step has to fold it back below pi/2.
    m.pitch = kPi * 0.5f - 0.01f;
    m.pitchRate = 1.0f;
    // Assigning the angles does not touch the axes, so they are rebuilt here before forward.z is
    // read for the comparison.
    m.AxesFromAngles();
    const float forwardZ = m.forward.z;
    m.Step(Hull(), 1.0f, 0.1f);
    EXPECT_LT(m.pitch, kPi * 0.5f);
    EXPECT_NEAR(m.heading, kPi, 1e-3f);
    // A roll of pi and one of -pi are the same attitude, so the sign is dropped.
    EXPECT_NEAR(std::fabs(m.roll), kPi, 1e-3f);
    EXPECT_NEAR(m.forward.z, forwardZ, 0.02f) << "the forward axis stays continuous";
}

TEST(ShipMotionTest, TheTurnLimitGrowsWithSpeed) {
    SHIP_MOTION m;
    SHIP_HULL_LIMITS hull = Hull();
    // With no acceleration, and the engine asking for 0.2 x 10 = 2, the speed stays at the 2 set
    // below. The turn limit then gets 0.1 x 2 = 0.2 from the speed and stays under the raised cap
    // of 1.
    hull.turnRateFactor = 0.1f, hull.maxTurnRate = 1.0f, hull.turnAcceleration = 10.0f, hull.acceleration = 0;
    m.speed = 2.0f;
    m.SetEngine(0.2f);
    hull.maxSpeed = 10.0f;
    m.SetRudder(1.0f);
    for (int i = 0; i < 20; ++i) m.Step(hull, 1.0f, 0.05f);
    EXPECT_NEAR(m.turnRate, 0.26981317f, 1e-6f);
    hull.maxTurnRate = 0.2f;
    for (int i = 0; i < 20; ++i) m.Step(hull, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(m.turnRate, 0.2f) << "capped by the hull's maximum";
}

TEST(ShipMotionTest, CargoMovesOnlyWhatTheHoldAllows) {
    std::int32_t cargo[3] = {4, 0, 5};
    const std::int32_t capacity[3] = {10, 10, 8};
    std::int32_t values[3] = {-10, 3, 7};
    // What could not be moved stays in values. Taking 10 from a hold of 4 empties it and leaves
    // -6; adding 7 to 5 stops at the capacity of 8 and leaves 4.
    AI::TransferCargo(cargo, capacity, values);
    EXPECT_EQ(cargo[0], 0);
    EXPECT_EQ(values[0], -6);
    EXPECT_EQ(cargo[1], 3);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(cargo[2], 8);
    EXPECT_EQ(values[2], 4);
}

TEST(ShipMotionTest, ShdirTurnsTheViewedShip) {
    SHIP_TEST::FIXTURE fixture;
    ASSERT_TRUE(fixture.Add("cargo1", SHIP_TEST::FIXTURE::Plain(), 100));
    // The kind keeps a pointer to the fixture's types, so it is declared after the fixture and
    // destroyed before it.
    AI::SHIP_MISSION_KIND kind(&fixture.types);
    AI::MISSION_UNIT_ORDER order;
    order.type = "cargo1";
    ASSERT_TRUE(kind.Take(order));
    AI::SHIP* ship = AI::SHIP_MISSION_KIND::Viewed();
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(AI::RunAsciiCommand("shdir 10 0 0"));
    // The command takes degrees and the motion holds radians, hence the factor pi/180.
    EXPECT_NEAR(ship->Motion().pitch, 10.0f * 0.017453292f, 1e-6f);
    EXPECT_EQ(ship->Motion().heading, 0.0f);
}

}  // namespace
