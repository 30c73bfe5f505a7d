// The player's plane controls: input while time runs accelerated brings
// the game clock back to normal speed, once; the wheel brake reaches the
// plane as its lever, also while it bleeds off without a key.

#include "sortie/player/player_plane_controls.h"

#include <gtest/gtest.h>

#include "base/events/game_clock.h"
#include "mission/core/game_mission_runtime.h"
#include "planes/hosts/program_force_feedback.h"

namespace {

TEST(PlayerPlaneControlsTest, InputCancelsAcceleratedTimeOnce) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    PLANES::PROGRAM_FORCE_FEEDBACK forceFeedback;
    SORTIE::PLAYER_PLANE_CONTROLS controls{mission, forceFeedback};
    EXPECT_FALSE(controls.CancelTimeAcceleration()) << "at normal speed";
    GAME::GAME_TIME::SetSpeed(3);
    EXPECT_TRUE(controls.CancelTimeAcceleration());
    EXPECT_EQ(GAME::GAME_TIME::State().speedFactor, 0) << "back to normal speed";
    EXPECT_FALSE(controls.CancelTimeAcceleration());
    GAME::GAME_TIME::Reset();
}

TEST(PlayerPlaneControlsTest, TheWheelBrakeGoesToThePlaneAsItsLeverWhileItMoves) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    PLANES::PROGRAM_FORCE_FEEDBACK forceFeedback;
    SORTIE::PLAYER_PLANE_CONTROLS controls{mission, forceFeedback};
    PLANES::PLAYER_CONTROL_VALUES& values = PLANES::PlayerControlValues();
    const PLANES::PLAYER_CONTROL_VALUES saved = values;
    values = PLANES::PLAYER_CONTROL_VALUES();
    MISSION_LOOP::CONTROL_VALUES frame;
    controls.SetControls(frame);
    EXPECT_FALSE(values.inputActive) << "no brake, nothing to pass";
    frame.brake = 0.48f;
    controls.SetControls(frame);
    EXPECT_FLOAT_EQ(values.lever, 0.48f);
    EXPECT_TRUE(values.inputActive) << "the brake moved";
    controls.SetControls(frame);
    EXPECT_FALSE(values.inputActive) << "nothing moved";
    frame.brake = 0.0f;
    controls.SetControls(frame);
    EXPECT_EQ(values.lever, 0.0f);
    EXPECT_TRUE(values.inputActive) << "let off";
    values = saved;
}

}  // namespace
