/*
 * Feeds key rates, stick, pedal and throttle lever positions to the player's controls and reads
 * back what reaches the plane. A test sets the fake plane's state, devices and options, then calls
 * ProcessPlayerControls once per frame; the values passed on are collected in the fake, the newest
 * at the back. The call takes two clocks: the oxygen loss is measured on the first and the
 * bail-out confirmation on the second. Deflections and throttle carry over between frames, so the
 * order of the calls within a test matters.
 */
#include "mission/player/player_control_input.h"

#include <gtest/gtest.h>

#include "mission/testing/fake_player_control_plane.h"

namespace {

using MISSION_LOOP::PLAYER_CONTROL_INPUT;

}  // namespace

TEST(PlayerControlInput, TheFullThrottleKeyReachesOneInItsFrameAndTheValuesGoToTheRegulator) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    PLAYER_CONTROL_INPUT controls(plane);
    // Far more than the range allows, so the result also shows that the throttle is capped at
    // exactly 1.
    controls.AddKeyRate(MISSION_LOOP::kThrottleRate, 100.0f);
    controls.AddKeyRate(MISSION_LOOP::kAileronRate, 0.032f);
    EXPECT_TRUE(controls.ProcessPlayerControls(1000, 1000));
    ASSERT_EQ(plane.values.size(), 1u);
    EXPECT_EQ(plane.values[0].throttle, 1.0f);
    EXPECT_GT(plane.values[0].aileron, 0.0f);
    EXPECT_TRUE(plane.values[0].changed);
    EXPECT_EQ(plane.feedbacks, 1);
    // The key rates last one frame.
    EXPECT_FALSE(controls.ProcessPlayerControls(1020, 1020));
    EXPECT_FALSE(plane.values.back().changed);
    // A throttle key alone is a change the regulator passes on.
    controls.AddKeyRate(MISSION_LOOP::kThrottleRate, -0.016f);
    EXPECT_TRUE(controls.ProcessPlayerControls(1040, 1040));
    EXPECT_TRUE(plane.values.back().changed);
    EXPECT_LT(plane.values.back().throttle, 1.0f);
}

TEST(PlayerControlInput, AYoungFlightModelTakesNoControlAndHighGBlacksThePilotOut) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    // One tick short of the 20 at which the model starts to take control input.
    plane.state.modelTicks = 19;
    PLAYER_CONTROL_INPUT controls(plane);
    controls.AddKeyRate(MISSION_LOOP::kThrottleRate, 100.0f);
    EXPECT_FALSE(controls.ProcessPlayerControls(1000, 1000));
    EXPECT_TRUE(plane.values.empty());
    plane.state.modelTicks = 20;
    controls.ProcessPlayerControls(1020, 1020);
    // The rate was added while the model was too young; had it been kept, this frame would show
    // full throttle.
    EXPECT_EQ(plane.values.back().throttle, 0.0f) << "the young model's key rates were dropped";

    plane.options.blackout = true;
    plane.state.g = 9.0f;
    controls.ProcessPlayerControls(1040, 1040);
    EXPECT_FLOAT_EQ(controls.Effects().blackout, 1.0f);
    // Even a full blackout leaves the pilot a fifth of the control authority.
    EXPECT_NEAR(controls.Effects().authority, 0.2f, 1e-6);
    // The model's no-control flags keep only the health's redout.
    plane.state.modelFlags = 0x4;
    plane.state.health = 80.0f;
    controls.ProcessPlayerControls(1060, 1060);
    EXPECT_FLOAT_EQ(controls.Effects().blackout, 0.0f);
    EXPECT_FLOAT_EQ(controls.Effects().redout, 0.1f);
}

TEST(PlayerControlInput, TheOxygenFadesOverAMinuteAndAKilledPilotLosesTheControls) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    plane.options.oxygen = true;
    plane.state.oxygenLossStart = 1000;
    PLAYER_CONTROL_INPUT controls(plane);
    // The loss began at 1000, so at 31000 half of the 60000 ms has gone and the fade is 0.5.
    // Authority falls to 1 - 0.95 * 0.5 = 0.525.
    controls.ProcessPlayerControls(31000, 0);
    EXPECT_FLOAT_EQ(controls.OxygenFade(), 0.5f);
    EXPECT_NEAR(controls.Effects().authority, 1.0f - 0.95f * 0.5f, 1e-6);
    plane.state.pilotKilled = true;
    plane.state.trim = {0.1f, 0.0f, 0.0f};
    // Starts the stick well away from the trim, so that the aileron's return to 0.1 can be seen.
    controls.State().deflection = {0.8f, 0.5f, 0.0f};
    controls.ProcessPlayerControls(61000, 0);
    EXPECT_TRUE(controls.Effects().controlsLost);
    EXPECT_FLOAT_EQ(plane.values.back().aileron, 0.1f) << "back to the trim";
    // A ghost breathes.
    plane.options.ghost = true;
    // The pilot is still marked as killed and the oxygen minute is over, yet a ghost keeps its
    // controls.
    controls.ProcessPlayerControls(62000, 0);
    EXPECT_FALSE(controls.Effects().controlsLost);
}

TEST(PlayerControlInput, TheStickAndPedalsSteerAndAnIdlePedalRests) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    plane.devices.joystick = plane.devices.stickActive = plane.devices.rudder = true;
    plane.devices.stickX = 0.5f;
    // Just under the 0.02 at which a pedal starts to count, so the rudder stays at 0 while the
    // stick already steers.
    plane.devices.rudderAxis = 0.019f;
    PLAYER_CONTROL_INPUT controls(plane);
    EXPECT_TRUE(controls.ProcessPlayerControls(1000, 1000));
    EXPECT_FALSE(controls.KeyboardMode());
    EXPECT_FLOAT_EQ(plane.values.back().aileron, 0.25f);
    EXPECT_FLOAT_EQ(plane.values.back().rudder, 0.0f);
    plane.devices.rudderAxis = 0.02f;
    controls.ProcessPlayerControls(1020, 1020);
    EXPECT_FLOAT_EQ(plane.values.back().rudder, 0.0002f) << "0.02 squared, averaged with the old 0";
    // Input that ends accelerated time steers nothing that frame.
    plane.cancelsAcceleration = true;
    plane.devices.stickX = 1.0f;
    // Copied before the frame, because the frame adds a new last entry. Had the stick been read,
    // its move from 0.5 to 1 would have raised the aileron.
    const float aileron = plane.values.back().aileron;
    controls.ProcessPlayerControls(1040, 1040);
    EXPECT_TRUE(controls.KeyboardMode());
    EXPECT_LE(plane.values.back().aileron, aileron);
}

// The joystick key switches the stick and pedals off (the keys steer, the
// deflection stays) and on again.
TEST(PlayerControlInput, TheJoystickSwitchedOffLeavesTheKeysToSteer) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    plane.devices.joystick = plane.devices.stickActive = plane.devices.rudder = true;
    plane.devices.stickX = 0.5f;
    plane.devices.rudderAxis = 0.5f;
    PLAYER_CONTROL_INPUT controls(plane);
    // Switched off before the first frame, so the stick's 0.5 has never been taken over and the
    // deflection that stays is 0.
    controls.ToggleJoystick();
    ASSERT_TRUE(controls.JoystickOff());
    controls.ProcessPlayerControls(1000, 1000);
    EXPECT_TRUE(controls.KeyboardMode());
    EXPECT_FLOAT_EQ(plane.values.back().aileron, 0.0f);
    EXPECT_FLOAT_EQ(plane.values.back().rudder, 0.0f);
    controls.ToggleJoystick();
    controls.ProcessPlayerControls(1020, 1020);
    EXPECT_FALSE(controls.KeyboardMode());
    // The same value as a first frame with the stick on: nothing was stored up while it was off.
    EXPECT_FLOAT_EQ(plane.values.back().aileron, 0.25f);
}

TEST(PlayerControlInput, TheLeverStartsAndStopsTheEngines) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    plane.devices.throttle = true;
    plane.options.throttleSensitivity = 0.1f;
    plane.state.mayChangeEngines = true;
    plane.state.engine0Running = true;
    PLAYER_CONTROL_INPUT controls(plane);
    // The counts add up over the rows. At 0.10 a running engine is left alone, and the drop to
    // 0.08 stops it. The rise to 0.096 starts a stopped engine, although it is still under the 0.1
    // sensitivity. A further 0.0001 is too small to count as a move, so it neither starts nor
    // stops anything.
    const struct {
        float axis;
        bool running;
        int starts, stops;
        bool moved;
    } moves[] = {{0.10f, true, 0, 0, true},
                 {0.08f, true, 0, 1, true},
                 {0.096f, false, 1, 1, true},
                 {0.0961f, false, 1, 1, false}};
    for (const auto& move : moves) {
        plane.devices.throttleAxis = move.axis;
        plane.state.engine0Running = move.running;
        // Set again before each frame, so that -1 afterwards can come only from that frame.
        controls.State().pendingEngine = 1;
        controls.ProcessPlayerControls(1000, 1000);
        EXPECT_EQ(plane.starts, move.starts) << move.axis;
        EXPECT_EQ(plane.stops, move.stops) << move.axis;
        // A lever's move clears the pending engine word; a lever at rest keeps it.
        EXPECT_EQ(controls.State().pendingEngine, move.moved ? -1 : 1) << move.axis;
    }
    EXPECT_FLOAT_EQ(plane.values.back().throttle, 0.096f) << "below the threshold the lever keeps its value";
    float delta = 0.0f;
    EXPECT_TRUE(controls.ReadThrottleAxis(0.0f, false, false, 1.0f, delta)) << "onto the end stop";
    // The distance is measured from 0.096, the last position taken over, and not from the ignored
    // 0.0961.
    EXPECT_FLOAT_EQ(delta, -0.096f);
}

TEST(PlayerControlInput, TheBailOutConfirmationLastsTwoSecondsOfTickTime) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    PLAYER_CONTROL_INPUT controls(plane);
    controls.StartBailOutConfirmation(1000);
    // Started at 1000, the confirmation still holds at 3000, its last tick. The first clock stays
    // at 0 to show that it plays no part.
    controls.ProcessPlayerControls(0, 3000);
    // Without an argument this gives the stored state, which a frame has to clear; with a tick it
    // also tests the time, so the two can differ until the next frame.
    EXPECT_TRUE(controls.BailOutPending());
    EXPECT_TRUE(controls.BailOutPending(3000));
    EXPECT_FALSE(controls.BailOutPending(3001)) << "over, before the frame forgets it";
    controls.ProcessPlayerControls(0, 3001);
    EXPECT_FALSE(controls.BailOutPending());
    controls.StartBailOutConfirmation(4000);
    // Ends the confirmation at once, with no frame needed.
    controls.ClearBailOutConfirmation();
    EXPECT_FALSE(controls.BailOutPending());
}

// A start's reset takes the plane's throttle: a steering key afterwards
// keeps it, the old flight's deflections and key rates are gone, and a
// lever resting where it stood does not move the throttle until it moves.
TEST(PlayerControlInput, AStartsResetKeepsTheThrottleItGivesUnderTheKeysAndAResetingLever) {
    GAME_TESTING::FAKE_PLAYER_CONTROL_PLANE plane;
    PLAYER_CONTROL_INPUT controls(plane);
    // The old nose-down comes from two sources, a stored deflection and a key rate not yet used,
    // and the reset must drop both.
    controls.State().deflection = {0.0f, -0.9f, 0.0f};
    controls.AddKeyRate(MISSION_LOOP::kElevatorRate, -0.5f);
    controls.ResetPlayerControls(1.0f);
    controls.AddKeyRate(MISSION_LOOP::kAileronRate, 0.032f);
    EXPECT_TRUE(controls.ProcessPlayerControls(1000, 1000));
    ASSERT_EQ(plane.values.size(), 1u);
    EXPECT_EQ(plane.values[0].throttle, 1.0f);
    EXPECT_GT(plane.values[0].aileron, 0.0f);
    EXPECT_EQ(plane.values[0].elevator, 0.0f) << "the old flight's nose-down went with the reset";

    plane.devices.throttle = true;
    // The lever is put at 0.3 before the reset, which takes that as its resting place. The
    // throttle therefore stays at 1 in the next frame and jumps to 0.6 once the lever really
    // moves.
    plane.devices.throttleAxis = 0.3f;
    controls.ResetPlayerControls(1.0f);
    controls.ProcessPlayerControls(1020, 1020);
    EXPECT_EQ(plane.values.back().throttle, 1.0f) << "the lever at rest";
    plane.devices.throttleAxis = 0.6f;
    controls.ProcessPlayerControls(1040, 1040);
    EXPECT_FLOAT_EQ(plane.values.back().throttle, 0.6f) << "the lever moved";
}
