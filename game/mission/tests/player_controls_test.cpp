/*
 * Checks how g load, health and oxygen become blackout, redout and control authority, and how keys
 * and axes then move the controls. PilotEffects and the axis helpers are called with plain values,
 * so their cases stand alone. SteerControls instead changes a CONTROL_STATE in place from a
 * CONTROL_FRAME, and each call stands for one frame. Its tests therefore run in sequence: the
 * value left by one call is the start of the next, and a key rate has to be set again for each
 * frame in which the key is held.
 */
#include "mission/player/player_controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MISSION_LOOP::G_TOLERANCE;
using MISSION_LOOP::PILOT_EFFECTS;

}  // namespace

// Each case: g, health, the plane's tolerance, and the blackout level,
// redout and authority.
TEST(PlayerControls, GLoadAndHealthGiveBlackoutRedoutAndAuthority) {
    struct CASE {
        const char* what;
        float g;
        float health;
        // An empty {} is not the same as {0, false, false}: at 5.5 g the default tolerance would
        // give 0.2 on the line through the first two rows, while the soft pilot's row expects 0.
        G_TOLERANCE tolerance;
        float blackout;
        float redout;
        float authority;
    };
    // Blackout grows in a straight line: 5 g gives 0 and 6.25 g gives 0.5, so 1 is reached at 7.5
    // g and 8 g is clamped. The wounded rows start at 4.8 g, and 0.1 g more gives 0.0417, a span
    // of about 2.4 g. Redout fits a ramp from -3 to -5.5 g, as 0.5 / 2.5 = 0.2 at -3.5 g. Lost
    // health reddens as well: (100 - 50) / 200 = 0.25 and (100 - 80) / 200 = 0.1.
    const CASE cases[] = {
        {"at the low blackout threshold", 5.0f, 100, {}, 0.0f, 0.0f, 1.0f},
        {"halfway: no loss of authority yet", 6.25f, 100, {}, 0.5f, 0.0f, 1.0f},
        {"above the high threshold", 8.0f, 100, {}, 1.0f, 0.0f, 0.2f},
        {"a soft pilot starts later", 5.5f, 100, {0, false, false}, 0.0f, 0.0f, 1.0f},
        {"kind 10 starts later still", 5.25f, 100, {1, false, true}, 0.0f, 0.0f, 1.0f},
        {"wounded with the second flag: from 4.8 g", 4.8f, 80, {1, true, false}, 0.0f, 0.1f, 1.0f},
        {"wounded with the second flag: above 4.8 g", 4.9f, 80, {1, true, false}, 0.0417f, 0.1f, 1.0f},
        {"a red-out at -5.5 g", -5.5f, 100, {}, 0.0f, 1.0f, 0.2f},
        {"a light red-out", -3.5f, 100, {}, 0.0f, 0.2f, 1.0f},
        {"health alone reddens", 1.0f, 50, {}, 0.0f, 0.25f, 1.0f},
    };
    for (const CASE& c : cases) {
        // Both options are on and the last two arguments stay at 0 and false, so only g, health
        // and tolerance can make the rows differ.
        const PILOT_EFFECTS e =
            MISSION_LOOP::PilotEffects(c.g, c.health, c.tolerance, true, true, 0.0f, false);
        EXPECT_NEAR(e.blackout, c.blackout, 0.001f) << c.what;
        EXPECT_NEAR(e.redout, c.redout, 0.001f) << c.what;
        EXPECT_NEAR(e.authority, c.authority, 0.0001f) << c.what;
        EXPECT_FALSE(e.controlsLost) << c.what;
    }
    // Options off: no blackout, no authority lost to g.
    const PILOT_EFFECTS off = MISSION_LOOP::PilotEffects(9.0f, 100, {}, false, false, 0.0f, false);
    EXPECT_EQ(off.blackout, 0.0f);
    EXPECT_EQ(off.authority, 1.0f);
}

TEST(PlayerControls, OxygenFadesAuthorityUntilThePilotIsLost) {
    // At 1 g and full health only the sixth argument lowers the authority: 0.5 gives 0.525, which
    // is 1 - 0.5 * 0.95.
    EXPECT_NEAR(MISSION_LOOP::PilotEffects(1, 100, {}, true, true, 0.5f, false).authority, 0.525f, 0.0001f);
    const PILOT_EFFECTS killed = MISSION_LOOP::PilotEffects(1, 100, {}, true, true, 1.0f, true);
    EXPECT_EQ(killed.authority, 0.0f);
    EXPECT_TRUE(killed.controlsLost);
}

TEST(PlayerControls, AxesRestBelowTheirThresholdsAndIdleAxesKeepMoreUnderLowAuthority) {
    float value = 5.0f;
    EXPECT_FALSE(MISSION_LOOP::RudderPedalValue(0.019f, value));
    EXPECT_FALSE(MISSION_LOOP::RudderPedalValue(-0.019f, value));
    // An input of exactly 0.02 already counts. The result is the square of the input with its sign
    // kept: 0.02 gives 0.0004 and -0.5 gives -0.25.
    ASSERT_TRUE(MISSION_LOOP::RudderPedalValue(0.02f, value));
    EXPECT_FLOAT_EQ(value, 0.0004f);
    ASSERT_TRUE(MISSION_LOOP::RudderPedalValue(-0.5f, value));
    EXPECT_FLOAT_EQ(value, -0.25f);

    // Tiny deflections on either side of the centre become exactly 0. From 0.00002 on they pass
    // unchanged, and anything beyond -1 or 1 is clamped.
    EXPECT_EQ(MISSION_LOOP::SnapDeflection(0.000015f), 0.0f);
    EXPECT_EQ(MISSION_LOOP::SnapDeflection(-0.000015f), 0.0f);
    EXPECT_FLOAT_EQ(MISSION_LOOP::SnapDeflection(0.00002f), 0.00002f);
    EXPECT_EQ(MISSION_LOOP::SnapDeflection(1.5f), 1.0f);
    EXPECT_EQ(MISSION_LOOP::SnapDeflection(-3.0f), -1.0f);

    // Above zero the factor is the mean of the authority and 1, (1 + 0.3) / 2 = 0.65. Zero
    // authority is the exception: the mean would be 0.5, but the result is 0.
    EXPECT_NEAR(MISSION_LOOP::IdleAuthorityFactor(0.3f), 0.65f, 0.00001f);
    EXPECT_FLOAT_EQ(MISSION_LOOP::IdleAuthorityFactor(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(MISSION_LOOP::IdleAuthorityFactor(0.0f), 0.0f);

    // The stick's range splits at the trim: full stick from a trim of 0.2.
    EXPECT_FLOAT_EQ(MISSION_LOOP::DeviceDeflection(1.0f, 0.2f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MISSION_LOOP::DeviceDeflection(-1.0f, 0.2f, -1.0f), -1.0f);
    // With stick and trim at 0 the last argument, 0.5, comes back halved, so a centred stick does
    // not bring it to 0 in one call.
    EXPECT_FLOAT_EQ(MISSION_LOOP::DeviceDeflection(0.0f, 0.0f, 0.5f), 0.25f);
}

TEST(PlayerControls, SelectionsNameEnginesByThePlanesEngineCount) {
    // Selections count from 1 and indexes from 0. With two engines the index is the selection less
    // 1, but with three or four the order changes, and selection 2 is index 0. A selection above
    // the engine count, 9 of 4, falls back to index 0.
    const struct {
        int selection, engines, index;
    } cases[] = {{1, 2, 0}, {2, 2, 1}, {1, 3, 1}, {2, 3, 0}, {3, 3, 2},
                 {1, 4, 2}, {2, 4, 0}, {3, 4, 1}, {4, 4, 3}, {9, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MISSION_LOOP::SelectedEngineIndex(c.selection, c.engines), c.index)
            << c.selection << " of " << c.engines;
}

TEST(PlayerControls, ThrottleKeysReachTheirEndsInOneFrame) {
    MISSION_LOOP::CONTROL_STATE state;
    MISSION_LOOP::CONTROL_FRAME frame;
    state.throttle = 0.4f;
    state.keyRates[MISSION_LOOP::kThrottleRate] = 100.0f;  // the full-throttle key
    EXPECT_TRUE(MISSION_LOOP::SteerControls(state, frame));
    EXPECT_EQ(state.throttle, 1.0f);
    EXPECT_EQ(state.keyRates[MISSION_LOOP::kThrottleRate], 0.0f) << "the rates last one frame";
    EXPECT_FALSE(MISSION_LOOP::SteerControls(state, frame)) << "no key, no stick";
    EXPECT_EQ(state.throttle, 1.0f);

    state.throttle = 1.05f;  // boosted
    // Above 1 a small positive rate neither raises the throttle to 1.06 nor pulls it back to 1.
    state.keyRates[MISSION_LOOP::kThrottleRate] = 0.01f;
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_FLOAT_EQ(state.throttle, 1.05f) << "a boost above 1 stays";
    state.keyRates[MISSION_LOOP::kThrottleRate] = -100.0f;  // the cut key
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_EQ(state.throttle, 0.0f);

    // One engine of two: only it moves.
    std::vector<std::pair<int, float>> set;
    frame.engines = 2;
    frame.engineThrottleAt = [](int) { return 0.5f; };
    // Each write is recorded with its index, so the size of the list also shows that the other
    // engine was left alone.
    frame.setEngineThrottleAt = [&](int index, float value) { set.emplace_back(index, value); };
    state.selectedEngine = 2;
    // Selection 2 of two engines is index 1. The rate of 0.2 moves it by half as much, from 0.5 to
    // 0.6, and the common throttle keeps the 0 left by the cut key.
    state.keyRates[MISSION_LOOP::kThrottleRate] = 0.2f;
    MISSION_LOOP::SteerControls(state, frame);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].first, 1);
    EXPECT_FLOAT_EQ(set[0].second, 0.6f);
    EXPECT_EQ(state.throttle, 0.0f);
}

TEST(PlayerControls, KeysSteerAndLostControlsReturnToTheTrims) {
    MISSION_LOOP::CONTROL_STATE state;
    MISSION_LOOP::CONTROL_FRAME frame;
    state.keyRates[MISSION_LOOP::kElevatorRate] = 0.032f;
    frame.returnMode = 1;
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_FLOAT_EQ(state.deflection[MISSION_LOOP::kElevator], 0.032f);
    // Keys released: the elevator returns by the return rate, halved.
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_FLOAT_EQ(state.deflection[MISSION_LOOP::kElevator], 0.016f);
    // A key rate below 0.00001 counts as none.
    state.keyRates[MISSION_LOOP::kAileronRate] = 0.000009f;
    frame.returnMode = 0;
    EXPECT_FALSE(MISSION_LOOP::SteerControls(state, frame));
    EXPECT_EQ(state.deflection[MISSION_LOOP::kAileron], 0.0f);

    // The values stand in the order aileron, elevator, rudder. One call with the controls lost
    // puts each axis right on its trim, whatever its deflection was, and the rudder key's rate of
    // 0.5 has no effect.
    state.trim = {0.1f, -0.2f, 0.0f};
    state.deflection = {0.8f, 0.5f, -0.4f};
    frame.effects.controlsLost = true;
    frame.effects.authority = 0.0f;
    state.keyRates[MISSION_LOOP::kRudderRate] = 0.5f;
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_FLOAT_EQ(state.deflection[MISSION_LOOP::kAileron], 0.1f);
    EXPECT_FLOAT_EQ(state.deflection[MISSION_LOOP::kElevator], -0.2f);
    EXPECT_FLOAT_EQ(state.deflection[MISSION_LOOP::kRudder], 0.0f);
}

TEST(PlayerControls, TheBrakeDecaysGrowsWithItsKeyAndTheParkingBrake) {
    MISSION_LOOP::CONTROL_STATE state;
    MISSION_LOOP::CONTROL_FRAME frame;
    state.keyRates[MISSION_LOOP::kBrakeRate] = 0.2f;
    MISSION_LOOP::SteerControls(state, frame);
    // A rate of 0.2 gives 0.4 in one frame. The next frame has no rate left and takes off 0.1,
    // which leaves 0.3.
    EXPECT_FLOAT_EQ(state.brake, 0.4f);
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_FLOAT_EQ(state.brake, 0.3f);
    state.brake = 0.0005f;
    MISSION_LOOP::SteerControls(state, frame);
    EXPECT_EQ(state.brake, 0.0f) << "never below 0";
    state.parkingBrake = true;
    // Twelve frames are enough for the parking brake to reach 1, and the brake stops there
    // exactly.
    for (int i = 0; i < 12; ++i) MISSION_LOOP::SteerControls(state, frame);
    EXPECT_EQ(state.brake, 1.0f);
}
