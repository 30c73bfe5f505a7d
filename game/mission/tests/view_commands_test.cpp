/*
 * Drives the view commands with key numbers and view modes against a fake host, and compares the
 * strings the host recorded, in order, with the calls expected. Arena rules, gunner positions, the
 * player's object and the current view are plain fields of the host, which a test sets before it
 * issues a command. The host keeps its state between commands, so table loops clear the call list
 * and put back the fields their cases depend on. Aim encoding and sound muting are free functions
 * and are called directly, without a key.
 */
#include "mission/player/view_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/testing/fake_view_command_host.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

using MISSION_LOOP::VIEW_PLAYER;
using STRINGS = std::vector<std::string>;

// A minimal world object at the identity matrix. The tests need three distinct ones, so that a
// recorded call can tell the player, the target and another subject apart.
class BODY : public INTERFACE_OBJECT {
public:
    BODY() : INTERFACE_OBJECT(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false) {}
};

// Member order matters: the commands are built from the host, and the host is given pointers to
// the bodies. Destruction runs in reverse, so neither outlives what it refers to.
class ViewCommandsTest : public ::testing::Test {
protected:
    BODY plane, target, subject;
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST host;
    MISSION_LOOP::VIEW_COMMANDS commands{host};

    // The player's object is the plane and no other subject is viewed, unless a test overrides
    // this.
    void SetUp() override {
        host.player = &plane;
        host.subject = nullptr;
    }
};

// Each view key in flight: what the view system is asked, the padlock
// switches after it and the view mode remembered for the next flight.
TEST_F(ViewCommandsTest, ViewKeysAskTheViewSystemUnderTheArenasRules) {
    struct CASE {
        const char* what;
        int key;
        bool hostile;  // a hostile plane target is found
        // Arena rules as integers: onlyCockpit 1 confines a flight to the cockpit, while 0 in
        // either of the others forbids that view.
        int onlyCockpit, padlockedTank, bombardierRule;
        // Whether the plane has a bombardier at all, apart from whether the arena allows the view.
        bool bombardier;
        STRINGS calls;
        bool plane, tank, building;
        // -1 means that nothing was remembered, since the loop presets that value before the key.
        int remembered;
    };
    // Key 219 shows how a target changes the outcome. With a hostile plane it asks for mode 2 on
    // the target, marks it and switches the plane padlock on. Without one it still asks for mode
    // 2, but with no object, and no padlock switch stays on.
    const CASE cases[] = {
        {"external plane view",
         201,
         false,
         0,
         1,
         1,
         false,
         {"mode 7 player force 0"},
         false,
         false,
         false,
         7},
        {"stationary tracking is never remembered",
         204,
         false,
         0,
         1,
         1,
         false,
         {"mode 10 player force 0"},
         false,
         false,
         false,
         -1},
        {"padlock on the hostile plane",
         219,
         true,
         0,
         1,
         1,
         false,
         {"mode 2 target force 1", "mark 1"},
         true,
         false,
         false,
         2},
        {"no hostile plane: the cockpit without padlock",
         219,
         false,
         0,
         1,
         1,
         false,
         {"mode 2 none force 1"},
         false,
         false,
         false,
         2},
        {"no hostile plane to chase: nothing", 215, false, 0, 1, 1, false, {}, false, false, false, -1},
        {"a forbidden tank padlock gives the plain cockpit",
         223,
         false,
         0,
         0,
         1,
         false,
         {"mode 2 player force 0"},
         false,
         false,
         false,
         2},
        {"only the cockpit in flight refuses the outside view",
         201,
         false,
         1,
         1,
         1,
         false,
         {},
         false,
         false,
         false,
         -1},
        {"only the cockpit in flight: the full-screen key looks ahead in the cockpit",
         200,
         false,
         1,
         1,
         1,
         false,
         {"mode 2 player force 0", "look ahead"},
         false,
         false,
         false,
         2},
        {"the full-screen key",
         200,
         false,
         0,
         1,
         1,
         false,
         {"mode 1 player force 0"},
         false,
         false,
         false,
         1},
        {"only the cockpit still allows the bombardier",
         222,
         false,
         1,
         1,
         1,
         true,
         {"save view", "mode 12 player force 0"},
         false,
         false,
         false,
         -1},
        {"a fighter has no bombardier", 222, false, 0, 1, 1, false, {"save view"}, false, false, false, -1},
        {"the arena forbids the bombardier",
         222,
         false,
         0,
         1,
         0,
         true,
         {"save view"},
         false,
         false,
         false,
         -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        host.remembered = -1;
        // No case asks for mode 8, so each expected mode request is a real change. It is not 12
        // either, where key 222 would restore the saved view instead of saving one.
        host.viewMode = 8;
        host.padlocks = {};
        // For key 219 the tank and building switches start on, so the false values expected
        // afterwards prove that the key cleared them.
        host.padlocks.tank = host.padlocks.building = c.key == 219;
        // Slot 1 is where the commands look for the hostile plane; null stands for none found.
        host.targets[1] = c.hostile ? &target : nullptr;
        host.rules.onlyCockpitView = c.onlyCockpit;
        host.rules.padlockedTank = c.padlockedTank;
        host.rules.bombardier = c.bombardierRule;
        host.bombardier = c.bombardier;
        // True says that the number is a view key, not that the view changed: a refused view with
        // an empty call list returns true as well.
        EXPECT_TRUE(commands.RunViewKey(c.key));
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(host.padlocks.plane, c.plane);
        EXPECT_EQ(host.padlocks.tank, c.tank);
        EXPECT_EQ(host.padlocks.building, c.building);
        EXPECT_EQ(host.remembered, c.remembered);
    }
    EXPECT_FALSE(commands.RunViewKey(205)) << "a view direction is no view key";
    // Both 219 and 222 are view keys but 221 is not, so the accepted numbers form no unbroken
    // range.
    EXPECT_FALSE(commands.RunViewKey(221));
}

// Key 222 works as a toggle. Outside mode 12 it saves the view before asking for the bombardier's;
// inside mode 12 it only restores, with no mode request from the commands.
TEST_F(ViewCommandsTest, TheBombardierKeyInTheBombardiersViewRestoresTheSavedView) {
    host.viewMode = 12;
    commands.RunViewKey(222);
    EXPECT_EQ(host.calls, STRINGS{"restore view"});
}

TEST_F(ViewCommandsTest, AFullScreenPageIsLeftForAViewRequest) {
    host.screenMode = 2;
    // HandleViewKey takes a view mode, not a key number as RunViewKey does. The page has to be
    // left before the mode is set, and the expected list fixes that order.
    commands.HandleViewKey(7, 0);
    EXPECT_EQ(host.calls, (STRINGS{"leave screen", "mode 7 player force 0"}));
}

// Without a player's object only the views that need none are set; a
// parachutist's cockpit request only clears the padlock.
TEST_F(ViewCommandsTest, WithoutAPlaneOnlyTheViewsThatNeedNoneAreSet) {
    struct CASE {
        const char* what;
        bool player;
        int mode;
        STRINGS calls;
    };
    const CASE cases[] = {
        {"no player: cockpit refused", false, 2, {}},
        {"no player: turret refused", false, 18, {}},
        {"no player: the outside view", false, 8, {"mode 8 none force 0"}},
        {"parachutist: cockpit clears the padlock", true, 2, {}},
        {"parachutist: bombardier refused", true, 12, {}},
        {"parachutist: the outside view", true, 7, {"mode 7 player force 0"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        host.remembered = -1;
        host.viewMode = 1;
        // The switch starts on so that clearing it can be seen. Only the parachutist's request for
        // mode 2 turns it off; a refused bombardier view or a missing player leaves it on.
        host.padlocks.plane = true;
        host.player = c.player ? &plane : nullptr;
        // Set in the rows without a player too. There the cockpit request leaves the padlock
        // alone, so a missing object is dealt with before the parachutist rule.
        host.kind = VIEW_PLAYER::PARACHUTIST;
        commands.HandleViewKey(c.mode, 0);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(host.remembered, -1) << "only a plane's view is remembered";
        EXPECT_EQ(host.padlocks.plane, !(c.player && c.mode == 2));
    }
}

TEST_F(ViewCommandsTest, AnObjectViewOfAnotherSubjectKeepsItsSubject) {
    host.objectView = true;
    host.subject = &subject;
    commands.HandleViewKey(7, 0);
    EXPECT_EQ(host.calls, STRINGS{"mode 7 subject force 0"});
    host.calls.clear();
    // The subject pointer is still set here, so it is the objectView flag that decides: once it is
    // off, the object view is ended first and the request goes to the player's object.
    host.objectView = false;
    commands.HandleViewKey(8, 0);
    EXPECT_EQ(host.calls, (STRINGS{"end object view", "mode 8 player force 0"}));
}

// The caller passes nothing special, yet the request goes out with force 1. The pending flag is
// used up by that one request, so later ones are not forced.
TEST_F(ViewCommandsTest, APendingViewResetForcesTheOwnView) {
    host.viewReset = true;
    commands.HandleViewKey(7, 0);
    EXPECT_EQ(host.calls, STRINGS{"mode 7 player force 1"});
    EXPECT_FALSE(host.viewReset);
}

// The turret view takes the current gunner position when usable, else the
// first usable one, and is refused with none.
TEST_F(ViewCommandsTest, TheTurretViewTakesAUsableGunnerPosition) {
    struct CASE {
        const char* what;
        std::vector<bool> usable;
        // Index into usable, or -1 when no gunner position is taken.
        int current;
        STRINGS calls;
        int gunner;
    };
    // An unusable current position is handed back and the search starts from the first, not from
    // the one after it: with {true, false, true} and 1 current, 0 is taken rather than 2. With
    // none usable nothing is called, and the old index 1 stays.
    const CASE cases[] = {
        {"no positions", {}, -1, {}, -1},
        {"none current: the first", {true, true}, -1, {"take 0", "mode 18 player force 0"}, 0},
        {"the current one is unusable",
         {true, false, true},
         1,
         {"hand back 1", "take 0", "mode 18 player force 0"},
         0},
        {"the first unusable: the next",
         {false, true},
         -1,
         {"take 0", "hand back 0", "take 1", "mode 18 player force 0"},
         1},
        {"none usable", {false, false}, 1, {}, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        // Each case must start outside mode 18, because the key does nothing once the turret view
        // is on.
        host.viewMode = 2;
        host.usable = c.usable;
        host.gunner = c.current;
        commands.RunViewKey(225);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(host.gunner, c.gunner);
    }
    host.calls.clear();
    host.usable = {true};
    host.gunner = 0;
    commands.RunViewKey(225);
    // The host's mode follows the request, and that is what makes the second press a press in
    // turret view.
    EXPECT_EQ(host.viewMode, 18);
    commands.RunViewKey(225);
    EXPECT_EQ(host.calls, STRINGS{"mode 18 player force 0"})
        << "a second press in turret view changes nothing";
}

// The old turret's aim is filmed after it is handed back and before the new one is taken. In the
// first word 0x8000 holds the sign of -0.5, and 0.25 * 16383 rounds to 4096, together 36864. A
// quarter turn gives 16383 in the second word. Selecting -1 films the aim but no change record, as
// no turret follows.
TEST_F(ViewCommandsTest, SelectingAnotherTurretWhileRecordingWritesItsAimAndTheChange) {
    host.usable = {true, true, true};
    host.gunner = 0;
    host.recording = true;
    host.otherGunnersAI = false;
    host.aim.aim[1] = -0.5f;
    host.aim.aim[2] = 0.25f;
    host.aim.angle = 3.14159265f / 2.0f;
    commands.SelectViewTurret(2);
    EXPECT_EQ(host.calls, (STRINGS{"hand back 0", "owner 6 0", "film 177 36864 16383", "owner 6 1", "take 2",
                                   "film 178 2 0"}));
    host.calls.clear();
    commands.SelectViewTurret(-1);
    EXPECT_EQ(host.calls, (STRINGS{"hand back 2", "owner 6 0", "film 177 36864 16383"}));
}

// The first word keeps the sign of y in 0x8000, the sign of z in 0x4000 and the size of z in the
// low 14 bits, with 1.0 as 16383; the size of y is not kept. A z of 2.0 is limited to 16383, or it
// would run into the sign bits. The second word is the signed angle, with half a turn as 32767.
TEST_F(ViewCommandsTest, TurretRecordValuesKeepSignsAndMagnitude) {
    struct CASE {
        float y, z, angle;
        std::uint16_t first, second;
    };
    const CASE cases[] = {
        {0.5f, 1.0f, 0.0f, 16383, 0},
        {-0.1f, -1.0f, 3.14159265f, 0x8000 | 0x4000 | 16383, 32767},
        {0.0f, 0.5f, -3.14159265f / 2.0f, 8192, static_cast<std::uint16_t>(-16383)},
        {0.0f, 2.0f, 0.0f, 16383, 0},
    };
    for (const CASE& c : cases) {
        MISSION_LOOP::TURRET_AIM aim;
        aim.aim[1] = c.y;
        aim.aim[2] = c.z;
        aim.angle = c.angle;
        std::uint16_t first = 0, second = 0;
        MISSION_LOOP::EncodeTurretAim(aim, first, second);
        EXPECT_EQ(first, c.first) << c.y << " " << c.z;
        EXPECT_EQ(second, c.second) << c.angle;
    }
}

// With position 1 unusable, the two keys can only move between 0 and 2. The locked turret and the
// view outside mode 18 are each tried alone, and both leave the gunner at 2.
TEST_F(ViewCommandsTest, TheNextTurretKeyStepsOverUnusablePositionsWithAWrap) {
    host.usable = {true, false, true};
    host.gunner = 2;
    host.viewMode = 18;
    commands.RunViewKey(226);
    EXPECT_EQ(host.gunner, 0);
    commands.RunViewKey(227);
    EXPECT_EQ(host.gunner, 2);
    host.turretLocked = true;
    commands.RunViewKey(226);
    EXPECT_EQ(host.gunner, 2) << "a locked turret stays";
    host.turretLocked = false;
    host.viewMode = 2;
    commands.RunViewKey(226);
    EXPECT_EQ(host.gunner, 2) << "only in turret view";
}

TEST_F(ViewCommandsTest, LeavingALockedTurretViewReleasesTheGunnersTrigger) {
    host.usable = {true};
    host.gunner = 0;
    host.viewMode = 18;
    host.turretLocked = true;
    commands.HandleViewKey(7, 0);
    EXPECT_EQ(host.calls, (STRINGS{"release trigger 2", "mode 7 player force 0"}));
}

// The clutch starts off, so two toggles switch it on and off again. The three refusals that follow
// are a state flag, the arena's rule and a plane without usable positions; each is undone before
// the next, so only one blocks at a time.
TEST_F(ViewCommandsTest, TheGunnerClutchFlipsOnlyWhereTheArenaAndThePlaneAllowIt) {
    host.usable = {true};
    commands.ToggleGunnerClutch();
    commands.ToggleGunnerClutch();
    EXPECT_EQ(host.calls, (STRINGS{"log 278", "owner mode 0", "log 279", "owner mode 1"}));
    EXPECT_FALSE(commands.GunnerClutch());
    host.calls.clear();
    host.stateFlags = 0x04;
    commands.ToggleGunnerClutch();
    host.stateFlags = 0;
    host.clutchAllowed = false;
    commands.ToggleGunnerClutch();
    host.clutchAllowed = true;
    host.usable.clear();
    commands.ToggleGunnerClutch();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(commands.GunnerClutch());
}

// Muting also deletes the sounds. An unmute request at another time speed is ignored, so it has to
// be made again once the speed is normal.
TEST_F(ViewCommandsTest, SoundsUnmuteOnlyAtNormalTimeSpeed) {
    MISSION_LOOP::MuteSounds(host, 0);
    EXPECT_TRUE(host.muted);
    EXPECT_EQ(host.calls, STRINGS{"delete sounds"});
    host.normalSpeed = false;
    MISSION_LOOP::MuteSounds(host, 1);
    EXPECT_TRUE(host.muted);
    host.normalSpeed = true;
    MISSION_LOOP::MuteSounds(host, 1);
    EXPECT_FALSE(host.muted);
}

// A flight starts in the pilot record's last view, in the cockpit when the
// arena allows no other, and in the full-screen view for mode 0 or a refused
// mode; the record keeps what was set.
TEST_F(ViewCommandsTest, AFlightStartsInTheRecordedViewUnderTheArenasRules) {
    // Mode 0 is requested before the chosen view in each case, and the eye is centred only ahead
    // of mode 2. With recorded 2 and refuse 2, mode 2 is asked for and fails, mode 1 follows, and
    // 1 is both returned and remembered.
    struct CASE {
        const char* what;
        int recorded, onlyCockpit, refuse;
        STRINGS calls;
        int set;
    } const cases[] = {
        {"the recorded external view", 7, 0, -1, {"mode 0 player force 0", "mode 7 player force 0"}, 7},
        {"the cockpit with a centred eye",
         2,
         0,
         -1,
         {"mode 0 player force 0", "clear eye", "mode 2 player force 0"},
         2},
        {"only the cockpit", 8, 1, -1, {"mode 0 player force 0", "clear eye", "mode 2 player force 0"}, 2},
        {"mode 0 is the full-screen view", 0, 0, -1, {"mode 0 player force 0", "mode 1 player force 0"}, 1},
        {"a refused mode falls back to the full-screen view",
         2,
         0,
         2,
         {"mode 0 player force 0", "clear eye", "mode 2 player force 0", "mode 1 player force 0"},
         1},
    };
    for (const CASE& c : cases) {
        host.calls.clear();
        host.viewMode = 5;
        host.rules.onlyCockpitView = c.onlyCockpit;
        // The mode the host turns down; -1 matches none. The refused request is still recorded.
        host.refuse = c.refuse;
        EXPECT_EQ(commands.StartFlightView(c.recorded), c.set) << c.what;
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_EQ(host.remembered, c.set) << c.what;
    }
}

}  // namespace
