// What the flight's timers read of the program: the player's plane (its
// flight state, flags, damage and speed) or none, the game definition's
// type and tournament with the start the planes' world knows, the view's
// mode.

#include "sortie/flight/program_flight_timer_world.h"

#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "cockpit/view_state.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/testing/fake_player_planes.h"
#include "planes/tests/player_plane_fixture.h"

namespace {

// Values are written into the plane, the game definition, the planes' world and the view, and then
// read back through the flight timers' one adapter. Player() and Arena() return their answers by
// value, so a test has to call again to see a later change. The player's plane comes from the base
// fixture, and the installed fake supplies the mission's side of the player.
class ProgramFlightTimerWorld : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    // Declaration order matters: timers_ is built on mission_, and planesInstalled_ on planes_, so
    // each must come after the object it refers to.
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    SORTIE::PROGRAM_FLIGHT_TIMER_WORLD timers_{mission_};
    GAME_TESTING::FAKE_PLAYER_PLANES planes_;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_PLANES> planesInstalled_{planes_};
};

TEST_F(ProgramFlightTimerWorld, ThePlayerIsThePlayersPlaneWithItsStateAndDamage) {
    EXPECT_FALSE(timers_.Player().exists) << "no player's object";
    // The plane is made the player's in both places, as the current player plane and in the fake;
    // before that Player() reports that none exists.
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    planes_.player = plane_.get();
    plane_->flightState = 2;
    plane_->stateFlags = 0x10;
    plane_->groundSpeed = 55.0f;
    MISSION_LOOP::TIMER_PLAYER player = timers_.Player();
    EXPECT_TRUE(player.exists);
    EXPECT_TRUE(player.plane);
    EXPECT_EQ(player.flightState, 2);
    EXPECT_EQ(player.stateFlags, 0x10u);
    EXPECT_FLOAT_EQ(player.speed, 55.0f);
    EXPECT_FALSE(player.damaged);
    EXPECT_EQ(player.counter, -1) << "no start notice";
    // Damage is one bit of the state flags: 0x10 alone left it false, and 0x10 | 4 = 0x14 makes it
    // true without touching the other bit.
    plane_->stateFlags |= 4;
    EXPECT_TRUE(timers_.Player().damaged) << "its flag 4";
}

TEST_F(ProgramFlightTimerWorld, TheArenaIsTheGameDefinitionsTournamentWithItsKnownStart) {
    GAME_DEF& definition = *CurrentGameDef();
    definition.type = 1;
    definition.tournamentActive = 1;
    // The two delays differ, so an exchange of the fields would show.
    definition.startDelay = 4;
    definition.shootDelay = 6;
    definition.onlyCockpitView = 1;
    MISSION_LOOP::TIMER_ARENA arena = timers_.Arena();
    EXPECT_EQ(arena.type, 1);
    EXPECT_TRUE(arena.tournamentActive);
    EXPECT_EQ(arena.startDelayMinutes, 4);
    EXPECT_EQ(arena.shootDelayMinutes, 6);
    EXPECT_FALSE(arena.tournamentStartKnown);
    EXPECT_FALSE(arena.onlyCockpitView) << "no view-state flags to end the view return";
    // The start comes from the planes' world and not from the definition, which is why the arena
    // above had its delays but no known start.
    world_.tournamentStartKnown = true;
    world_.tournamentStart = 90000;
    arena = timers_.Arena();
    EXPECT_TRUE(arena.tournamentStartKnown);
    EXPECT_EQ(arena.tournamentStart, 90000);
}

TEST_F(ProgramFlightTimerWorld, TheViewModeIsTheViewsMode) {
    // The view is global, so its mode is put back. EXPECT_EQ lets the test run on after a failure,
    // so the last line is still reached.
    const int before = COCKPIT::View().mode;
    COCKPIT::View().mode = 12;
    EXPECT_EQ(timers_.ViewMode(), 12);
    COCKPIT::View().mode = before;
}

}  // namespace
