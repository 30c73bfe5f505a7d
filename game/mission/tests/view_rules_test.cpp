/*
 * Checks the decisions behind view changes, mission exit and weapon use on plain values, with no
 * host. ApplyViewRules may rewrite the request and the padlock switches in place and returns
 * whether a view is allowed, so a caller must read the request back. The exit and weapon tests
 * carry one object through successive states, so the order of their lines matters.
 */
#include "mission/player/view_rules.h"

#include <gtest/gtest.h>

namespace {

using MISSION_LOOP::PADLOCK_SWITCHES;
using MISSION_LOOP::VIEW_REQUEST;
using MISSION_LOOP::VIEW_RULES;

}  // namespace

// Each forbidden view falls back to the other, but only once. With both forbidden, a request for
// mode 1 ends in mode 2 instead of bouncing between them.
TEST(ViewRules, AForbiddenCockpitGivesTheFullScreenViewAndBackWithoutALoop) {
    VIEW_RULES rules;
    rules.cockpit = 0;
    PADLOCK_SWITCHES padlocks;
    VIEW_REQUEST cockpit{2, 0};
    ASSERT_TRUE(MISSION_LOOP::ApplyViewRules(cockpit, rules, true, false, padlocks));
    EXPECT_EQ(cockpit.mode, 1);
    rules.fullScreen = 0;
    VIEW_REQUEST full{1, 0};
    ASSERT_TRUE(MISSION_LOOP::ApplyViewRules(full, rules, true, false, padlocks));
    EXPECT_EQ(full.mode, 2) << "the cockpit rule is not applied again";
}

// Kind 3 is the tank padlock and kind 0 the plain cockpit. The mode stays 2, so only the kind and
// the switches show the refusal.
TEST(ViewRules, AForbiddenPadlockGivesThePlainCockpitWithNoSwitchLeft) {
    VIEW_RULES rules;
    rules.padlockedTank = 0;
    PADLOCK_SWITCHES padlocks;
    padlocks.tank = true;
    VIEW_REQUEST tank{2, 3};
    ASSERT_TRUE(MISSION_LOOP::ApplyViewRules(tank, rules, true, false, padlocks));
    EXPECT_EQ(tank.mode, 2);
    EXPECT_EQ(tank.kind, 0);
    EXPECT_FALSE(padlocks.tank || padlocks.plane || padlocks.building);
}

TEST(ViewRules, OnlyCockpitInFlightRefusesExternalViewsButNotTheBombardiersWhenAllowed) {
    VIEW_RULES rules;
    rules.onlyCockpitView = 1;
    PADLOCK_SWITCHES padlocks;
    struct CASE {
        int mode;
        bool inFlight, bombardierReady;
        int bombardierRule;
        bool allowed;
    };
    // Mode 12 needs both a ready bombardier and the arena's rule; either one missing refuses it.
    // Mode 18 passes despite the cockpit rule, and mode 7 is refused only in flight.
    const CASE cases[] = {
        {7, true, false, 1, false},  {7, false, false, 1, true}, {12, true, true, 1, true},
        {12, true, false, 1, false}, {12, true, true, 0, false}, {18, true, false, 1, true},
        {4, true, false, 1, false},
    };
    for (const CASE& c : cases) {
        rules.bombardier = c.bombardierRule;
        VIEW_REQUEST request{c.mode, 0};
        EXPECT_EQ(MISSION_LOOP::ApplyViewRules(request, rules, c.inFlight, c.bombardierReady, padlocks),
                  c.allowed)
            << c.mode << " " << c.inFlight << c.bombardierReady << c.bombardierRule;
    }
}

TEST(ExitRequest, TheFirstTextIsKeptTheFlagsAddUpAndTheCountdownStartsOnce) {
    MISSION_LOOP::EXIT_REQUEST exit;
    EXPECT_TRUE(exit.Request("first", true, false, true, true));
    EXPECT_EQ(exit.Countdown(), 10000);
    // Countdown() gives write access. Lowering it to 4000 shows that a second request does not
    // start it again at 10000.
    exit.Countdown() = 4000;
    EXPECT_FALSE(exit.Request("second", false, true, true, true));
    EXPECT_EQ(exit.Text(), "first");
    EXPECT_TRUE(exit.FlagA());
    EXPECT_TRUE(exit.FlagB());
    EXPECT_EQ(exit.Countdown(), 4000);
    // After a reset the next request counts as the first again and sets its own countdown.
    exit.Reset();
    exit.Request(nullptr, false, false, false, true);
    EXPECT_EQ(exit.Countdown(), 1) << "without a player's object at once";
}

// The two delays add up: 2 + 3 minutes are 300000 ms, so fire is held up to and including 305000
// and free at 305001. Online, an unknown start time holds fire too; offline the tournament no
// longer matters.
TEST(CanUseWeapons, ATournamentsDelaysHoldFireUntilTheyAreOver) {
    MISSION_LOOP::WEAPONS_STATE state;
    state.online = true;
    state.tournamentActive = true;
    state.tournamentStartKnown = true;
    state.tournamentStart = 5000;
    state.startDelayMinutes = 2;
    state.shootDelayMinutes = 3;
    state.frameTime = 5000 + 300000;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 0);
    state.frameTime += 1;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 1);
    state.ghost = true;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 0);
    state.ghost = false;
    state.inPlane = true;
    state.flightStateFlags = 0x08;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 0) << "on the ground without ground fire";
    state.groundFire = 1;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 1);
    state.tournamentStartKnown = false;
    state.flightStateFlags = 0;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 0);
    state.online = false;
    EXPECT_EQ(MISSION_LOOP::CanUseWeapons(state), 1);
}
