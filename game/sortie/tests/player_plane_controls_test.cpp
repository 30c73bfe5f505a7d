// The player's plane controls: input while time runs accelerated brings
// the game clock back to normal speed, once.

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

}  // namespace
