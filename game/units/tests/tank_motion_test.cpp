/*
 * Checks the plain arithmetic behind a tank's driving, its dust and engine sound, its stand on the
 * ground and the armour zone a hit falls on. No tank unit or fixture is needed: each test steps or
 * places a bare motion record and reads it back. Speeds are distances for one step of a fiftieth
 * of a second.
 */
#include "units/tanks/tank_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AI;

TANK_MOTION_LIMITS Medium() {
    TANK_MOTION_LIMITS limits;
    limits.forwardSpeed = 0.24f;
    limits.reverseSpeed = 0.08f;
    limits.speedStep = 0.004f;
    limits.turnStep = 0.0017f;
    limits.speedMultiplier = 1.0f;
    return limits;
}

TEST(TankMotionTest, FullThrottleRisesByTheStepLimitToTheTopSpeed) {
    TANK_MOTION tank;
    TANK_MOTION_LIMITS limits = Medium();
    limits.speedMultiplier = 1.5f;
    float previous = 0;
    // Rising by at most 0.004 a step, the tank needs at least 90 steps to reach 0.36, so 200 are
    // enough.
    for (int step = 0; step < 200; ++step) {
        StepTankMotion(tank, 1, 0, limits);
        EXPECT_LE(tank.speed - previous, limits.speedStep + 1e-7f) << step;
        previous = tank.speed;
    }
    EXPECT_FLOAT_EQ(tank.speed, 1.5f * 0.24f);
    EXPECT_NEAR(tank.velocity.y, tank.speed * 50, 1e-4);
    EXPECT_GT(tank.position.y, 0);
}

TEST(TankMotionTest, ReversingBrakesToAStandFirst) {
    TANK_MOTION tank;
    tank.speed = 0.1f;
    bool stood = false;
    for (int step = 0; step < 200; ++step) {
        StepTankMotion(tank, -1, 0, Medium());
        if (!stood) {
            EXPECT_GE(tank.speed, 0.0f) << "no reverse before a stand, step " << step;
            // The speed has to land on exactly zero in some step; a step straight from forward to
            // reverse would leave this false.
            stood = tank.speed == 0;
        }
    }
    EXPECT_TRUE(stood);
    EXPECT_FLOAT_EQ(tank.speed, -0.08f);
}

TEST(TankMotionTest, TheTurnLimitGrowsWithSpeed) {
    EXPECT_FLOAT_EQ(TankTurnLimit(0), 0.1f * 3.14159265f / 180);
    EXPECT_FLOAT_EQ(TankTurnLimit(0.03f), 0.5f * 3.14159265f / 180);
    // The limit goes by the size of the speed, whatever its sign, and stops growing at half a
    // degree.
    EXPECT_FLOAT_EQ(TankTurnLimit(-0.5f), 0.5f * 3.14159265f / 180);
    TANK_MOTION tank;
    for (int step = 0; step < 50; ++step) StepTankMotion(tank, 0, 1, Medium());
    EXPECT_FLOAT_EQ(tank.turnRate, TankTurnLimit(0)) << "at rest";
    EXPECT_GT(tank.forward.x, 0) << "clockwise seen from above";
}

TEST(TankMotionTest, DustAndEngineFollowTheSpeed) {
    // One km/h as distance a step: 1 / 3.6 m/s over 50 steps a second is 1 / 180.
    const float kmh = 1.0f / 180;
    EXPECT_FALSE(TankRaisesDust(4.9f * kmh));
    EXPECT_TRUE(TankRaisesDust(5 * kmh));
    EXPECT_TRUE(TankEngineSounds(6.1f * kmh, false));
    EXPECT_TRUE(TankEngineSounds(-6.1f * kmh, false));
    EXPECT_TRUE(TankEngineSounds(5 * kmh, true)) << "between 4 and 6 it keeps its state";
    EXPECT_FALSE(TankEngineSounds(5 * kmh, false));
    EXPECT_FALSE(TankEngineSounds(3.9f * kmh, true));
}

TEST(TankMotionTest, OnARoadATankStandsLevelOnASlope) {
    // A unit normal for ground rising 30 degrees towards +y, which is why the forward row climbs
    // by 0.5 off the road.
    const VECTOR3 slope{0, -0.5f, 0.8660254f};
    TANK_MOTION tank;
    PlaceTankRows(tank, {1, 2, 3}, {0, 1, 0}, slope, true);
    EXPECT_FLOAT_EQ(tank.up.z, 1);
    EXPECT_FLOAT_EQ(tank.forward.y, 1);
    PlaceTankRows(tank, {1, 2, 3}, {0, 1, 0}, slope, false);
    EXPECT_NEAR(tank.up.y, -0.5f, 1e-6);
    EXPECT_NEAR(tank.forward.z, 0.5f, 1e-6) << "off the road it climbs with the ground";
}

TEST(TankMotionTest, HitsCountFromOneBeyondTheirZonesArmour) {
    EXPECT_FALSE(TankHitCounts(45.9f, 45));
    EXPECT_TRUE(TankHitCounts(46, 45));
    const struct {
        VECTOR3 p;
        TANK_ARMOUR_ZONE zone;
    } cases[] = {
        {{0, 5, 1}, kArmourFront},   {{0, -5, 1}, kArmourRear}, {{0, 1, 5}, kArmourTop},
        {{0, 1, -5}, kArmourBottom}, {{5, 1, 1}, kArmourRight}, {{-5, 1, 1}, kArmourLeft},
        {{0, 0, 0}, kArmourTop},
    };
    // The largest coordinate by size picks the zone and its sign picks the side; with all of them
    // zero the top is taken.
    for (const auto& c : cases)
        EXPECT_EQ(TankArmourZone(c.p, 1, 1), c.zone) << c.p.x << " " << c.p.y << " " << c.p.z;
    // The height is scaled before it is compared: 1.5 x 2 is 3, more than 2. Unscaled, this would
    // be a front hit.
    EXPECT_EQ(TankArmourZone({0, 2, 1.5f}, 1, 2), kArmourTop) << "the z scale";
}

}  // namespace
