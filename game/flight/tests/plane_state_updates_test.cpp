#include <gtest/gtest.h>

#include <limits>

#include "flight/data/phys_data.h"
#include "flight/model/atmosphere.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT;

TEST(Atmosphere, DensityAndSoundByAltitude) {
    const float cases[][3] = {
        // altitude, density, temperature
        {-2000.0f, 1.265f, 298.15f},     {-1000.0f, 1.3811465f, 294.65f},   {0.0f, 1.225f, 288.15f},
        {10000.0f, 0.3073970f, 223.15f}, {10000.1f, 0.3073958f, 223.1494f}, {12000.0f, 0.2336340f, 216.65f},
        {15000.0f, 0.1230750f, 216.65f}, {15000.5f, 0.1f, 216.65f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AirDensityAt(c[0]), c[1], 1e-4f) << c[0];
        EXPECT_NEAR(TemperatureAt(c[0]), c[2], 1e-3f) << c[0];
    }
    EXPECT_NEAR(SpeedOfSoundAt(0.0f), std::sqrt(402.0f * 288.15f), 1e-3f);
    // Every density the rule gives passes the guard; other values become 1.0.
    for (float h = -1500.0f; h < 20000.0f; h += 250.0f)
        EXPECT_EQ(GuardedAirDensity(AirDensityAt(h)), AirDensityAt(h)) << h;
    for (const float spoilt : {0.0f, -1.0f, 0.05f, 2.0f, std::nanf("")})
        EXPECT_EQ(GuardedAirDensity(spoilt), 1.0f);
}

TEST(PlaneStateUpdates, OptionSwitching) {
    PLN_PHYS model;
    model.ConfigureOptions(9, nullptr, 1, 20);  // mode 3: realistic, simulated here
    EXPECT_EQ(model.simMode, 3);
    EXPECT_EQ(model.realisticModel, 1);
    EXPECT_EQ(model.level, 2);
    EXPECT_EQ(model.ammoMultiplier, 15);
    EXPECT_EQ(model.fullLoad, 0);
    EXPECT_EQ(model.fuelUse, 1);
    model.ConfigureOptions(0, nullptr, 0, 0);
    EXPECT_EQ(model.level, 0);
    EXPECT_EQ(model.fullLoad, 1);
    EXPECT_EQ(model.fuelBurn, 0);
    EXPECT_EQ(model.fuelUse, 0);
    // Given options of the wrong kind are replaced by the mode's defaults.
    PLN_PHYS_OPTIONS intermediate;
    intermediate.SetDefaults(1);
    intermediate.torque = 1;
    model.ConfigureOptions(2, &intermediate, 1, 2);
    EXPECT_EQ(model.level, 1);
    EXPECT_EQ(model.torque, 0);  // switched off below the realistic level
    EXPECT_EQ(model.simMode, 2);
    model.ConfigureOptions(3, &intermediate, 1, 2);
    EXPECT_EQ(model.level, 2);
    EXPECT_EQ(model.torque, 1);
    EXPECT_EQ(model.simMode, 3);
    PLN_PHYS_OPTIONS realistic;
    model.simMode = 2;
    model.ApplyOptions(realistic, 0, 0);
    EXPECT_EQ(model.simMode, 3);
    EXPECT_EQ(model.fullLoad, 1);
}

TEST(PlaneStateUpdates, GroundModesAndTheDeck) {
    PLN_PHYS model;
    model.flightState = 0;
    EXPECT_EQ(model.SetGroundMode(2), 0x100);
    EXPECT_EQ(model.SetGroundMode(1), 0x200);
    EXPECT_EQ(model.SetGroundMode(7), 0);
    model.SetGroundMode(2);
    model.flightState = 1;
    EXPECT_EQ(model.SetGroundMode(1), 0);  // in the air the bits are only cleared
    EXPECT_FALSE(model.SetPlatformMotion(VECTOR3{1, 0, 2}, VECTOR3{0, 0, 1}, true, false));
    EXPECT_EQ(model.groundFlags, 0x28);
    model.flightState = 3;
    EXPECT_TRUE(model.SetPlatformMotion(VECTOR3{1, 0, 2}, VECTOR3{1, 0, 0}, false, true));
    EXPECT_EQ(model.groundFlags, 0x118);
    model.deckHeight = 12.0f;
    model.onShipDeck = 1;
    model.groundSpeed = 3.0f;
    model.ClearPlatformMotion();
    EXPECT_EQ(model.groundFlags, 0x100);
    EXPECT_EQ(model.platformVelocity.x, 0.0f);
    EXPECT_EQ(model.platformAxis.z, 1.0f);
    EXPECT_EQ(model.deckHeight, 0.0f);
    EXPECT_EQ(model.onShipDeck, 0);
    EXPECT_EQ(model.surfaceSpeed, 3.0f);
}

TEST(PlaneStateUpdates, TheLoadRingTakesTwoStepsInEight) {
    PLN_PHYS model;
    model.flightState = 1;
    model.weight = 1000.0f;
    model.leftWingLift = model.rightWingLift = 1000.0f;  // 2 g
    for (float& entry : model.loadRing) entry = 1.0f;
    int taken = 0;
    for (std::uint32_t step = 0; step < 16; ++step) {
        model.stepCount = step;
        const std::int8_t before = model.loadRingPos;
        model.UpdateLoadFactor();
        if (model.loadRingPos != before)
            ++taken;
        EXPECT_EQ(model.loadRingPos != before, (step & 5u) == 0) << step;
    }
    EXPECT_EQ(taken, 4);
    EXPECT_FLOAT_EQ(model.loadFactor, 2.0f);
    EXPECT_NEAR(model.smoothedLoad, 2.0f, 1e-3f);
    EXPECT_GT(model.averageLoadFactor, 1.0f);
    model.flightState = 0;  // on the ground: the pitch's cosine
    model.UpdateLoadFactor();
    EXPECT_EQ(model.loadFactor, 1.0f);
}

TEST(PlaneStateUpdates, StepCountersShift) {
    PLN_PHYS model;
    model.stepCount = 3;
    model.fireSteps = 10;
    model.groundSteps = 2;
    model.ShiftStepCounters(-5);
    EXPECT_EQ(model.stepCount, 0u);
    EXPECT_EQ(model.fireSteps, 5u);
    EXPECT_EQ(model.groundSteps, 0u);
    EXPECT_EQ(model.flightTime, 0.0f);
    model.flightState = 1;
    model.ShiftStepCounters(50);
    EXPECT_EQ(model.stepCount, 50u);
    EXPECT_EQ(model.airSteps, 50u);
    EXPECT_EQ(model.groundSteps, 0u);
    EXPECT_FLOAT_EQ(model.flightTime, 1.0f);
    model.ShiftStepCounters(std::numeric_limits<int>::min());
    EXPECT_EQ(model.stepCount, 0u);
}

TEST(PlaneStateUpdates, InertiasAndConditionAfterWingDamage) {
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(1000);
    w.Set("aileronEffect", 1.2);
    w.Set("wingArm", 2.4);
    const std::string image = FLIGHT_TESTING::Image(w);
    const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
    PLN_PHYS model;
    ASSERT_TRUE(model.Setup(&data));
    model.UpdateWingDamageEffects();  // intact: r = 1
    EXPECT_FLOAT_EQ(model.rollInertia, 1000.0f);
    EXPECT_FLOAT_EQ(model.yawInertia, 400.0f);
    EXPECT_EQ(model.condition, 100.0f);
    // The right wing at half its area: r = 0.75, the condition capped at
    // 100 ((1.5 - 0.6) - 0.4 (0.5 - 0.25)) = 80.
    model.rightWingArea = 4.0f;
    model.brokenSectionMask = 0x2;
    model.pendingSectionValues[1] = 3.0f;
    model.UpdateWingDamageEffects();
    EXPECT_FLOAT_EQ(model.rollInertia, (0.85f * 0.75f + 0.15f) * 1000.0f);
    EXPECT_FLOAT_EQ(model.yawInertia, 0.4f * 1000.0f * 1.75f * 0.5f);
    EXPECT_NEAR(model.condition, 80.0f, 1e-3f);
    EXPECT_EQ(model.rightAileronArea, 0.0f);  // the end lies inside the reach
    model.pendingSectionMask = 0x80;
    model.UpdateFuselageDamageEffects();
    EXPECT_FLOAT_EQ(model.pitchInertia, 500.0f);
    EXPECT_FLOAT_EQ(model.yawInertia, 800.0f * 1.75f * 0.5f);
    EXPECT_EQ(model.condition, 0.0f);  // the rear fuselage is going
}

}  // namespace
