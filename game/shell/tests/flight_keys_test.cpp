/*
 * Presses keys the way a player would and checks what the flight key commands then do. A key event
 * goes to KEYBOARD, the chords of the attached layout choose a command, and its handler works on
 * the preferences, the map state or a set of fake seams that read and write the first fixture's
 * members. Key presses reach the commands only after an attach, and a screen mode's keys lie over
 * the flight's until that mode is detached. The second fixture mounts the built game data instead
 * and checks the texts that name keys and commands.
 */
#include "controls/flight_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "base/events/game_clock.h"
#include "controls/key_help_pages.h"
#include "controls/key_tables.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "hud/map_view.h"
#include "hud/tests/overlay_screen.h"
#include "mission/core/game_mission_runtime.h"
#include "prefs/game_config.h"
#include "shell/steps/game_steps.h"
#include "sortie/flight/program_flight_timer_world.h"
#include "sound/sound_channels.h"

namespace {

using namespace GAME;
using namespace GAME::KEYS;

// Packs up to four keys and sorts them, so a test may name them in any order and still compare
// equal to a binding's stored value. Unused places stay 0, and a chord of 0 is what the lookups
// return for "none".
std::uint32_t Chord(std::uint8_t a, std::uint8_t b = 0, std::uint8_t c = 0, std::uint8_t d = 0) {
    const std::uint8_t keys[4] = {a, b, c, d};
    return KEY_BINDING::SortKeys(KEY_BINDING::PackKeys(keys));
}

// The keys pressed in order, held for one frame (the continuous commands
// run once) and released.
void Press(std::initializer_list<int> codes) {
    // The order matters for chords: with Ctrl and E both down when E arrives, the longer chord can
    // be matched. The pump must come before the releases, or commands that run while a key is held
    // would see nothing held.
    for (int code : codes) KEYBOARD::KeyDown(code);
    PumpInput();
    for (int code : codes) KEYBOARD::KeyUp(code);
}

// The game behind the commands, reduced to plain members. A test sets the members, attaches the
// layout, presses keys, then reads the members and the three logs (commands, recordedAngles,
// exits).
class FlightKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        APP_TEST::ResetGameState();
        GAME_TIME::Reset();
        GAME_TESTING::FAKE_FLIGHT_COMMANDS& seams = APP_TEST::Flight();
        // Forwarded commands are logged as one number with the event in the last digit: 2002 is
        // command 200 with event 2 (the press), 4371 is command 437 with event 1 (held during the
        // pump), and 1704 is command 170 with event 4 (the release).
        seams.runCommand = [this](int id, int event) { commands.push_back(id * 10 + event); };
        // The same code with the screen mode in front: 2 * 100000 + 10122 is mode 2, command 1012,
        // event 2.
        seams.runModeCommand = [this](int mode, int id, int event) {
            commands.push_back(mode * 100000 + id * 10 + event);
        };
        seams.viewAngle = [this] { return viewAngle; };
        seams.setViewAngle = [this](float a) { viewAngle = a; };
        seams.minimumViewAngle = [] { return 0.5f; };
        seams.maximumViewAngle = [] { return 1.5f; };
        seams.defaultViewAngle = [] { return 1.2f; };
        seams.recordViewAngle = [this](float a) { recordedAngles.push_back(a); };
        seams.playerPlane = [this] { return plane; };
        seams.playerObjectExists = [this] { return playerObject; };
        seams.engineRunning = [this](int e) { return running[e]; };
        seams.startEngine = [this](int e) { running[e] = true; };
        seams.stopEngine = [this](int e) { running[e] = false; };
        seams.screenModesAllowed = [this] { return modesAllowed; };
        seams.screenMode = [this] { return screenMode; };
        seams.setScreenMode = [this](int m) { screenMode = m; };
        seams.leaveScreenMode = [this] { screenMode = 0; };
        seams.sessionRuns = [this] { return session; };
        seams.hasOwner = [this] { return owner; };
        // Exit actions go to one list as text, so a test can check their order as well as their
        // kind and milliseconds.
        seams.startExitCountdown = [this](int ms) { exits.push_back("countdown " + std::to_string(ms)); };
        seams.stopExitCountdown = [this] { exits.push_back("stop"); };
        seams.setExitNotice = [this](int ms) { exits.push_back("notice " + std::to_string(ms)); };
        seams.endFlight = [this](int result) { exits.push_back("end " + std::to_string(result)); };
        seams.exitRules = [this] { return rules; };
        MAPI::MapState().scale = 24000;
        MAPI::MapState().zoomLevels = 4;
        // The default plane accepts engine commands: it exists, has two engines and is in state
        // 20. The engine test lowers the state to 19 to see them refused.
        plane.exists = true;
        plane.state = 20;
        plane.engineCount = 2;
    }
    void TearDown() override {
        // A test may have stored a pointer to its own local screen here. That screen is gone by
        // now, so the pointer has to be dropped before the next test lays out help pages.
        KeyHelpDrawing() = KEY_HELP_DRAWING();
        APP_TEST::ResetGameState();
        GAME_TIME::Reset();
    }

    // Left to the tests rather than done in SetUp, because some need state in place first, such as
    // a help screen or a key already held, and one attaches twice with different values of aiHost.
    void Attach(bool aiHost = false) {
        AttachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs(), kMissionKeyGroups, aiHost);
    }

    std::vector<int> commands;
    std::vector<float> recordedAngles;
    std::vector<std::string> exits;
    float viewAngle = 1.0f;
    FLIGHT_PLANE plane;
    bool playerObject = true;
    bool running[4] = {};
    bool modesAllowed = true;
    int screenMode = 0;
    bool session = false;
    bool owner = false;
    EXIT_RULES rules;
};

TEST_F(FlightKeysTest, TablesHoldEveryCommandWithItsDefinitionAndChords) {
    std::set<int> ids;
    int count = 0;
    // The table has no length of its own; an entry with a negative id ends it. Each id must be
    // unique, below kKeyCommandIds, known to the command table and bound to at least one chord in
    // the default layout.
    for (const KEY_DEF* def = FlightKeyDefs(); def->id >= 0; ++def, ++count) {
        EXPECT_TRUE(ids.insert(def->id).second) << def->id;
        EXPECT_LT(def->id, kKeyCommandIds);
        ASSERT_NE(FindFlightCommand(def->id), nullptr) << def->id;
        int index = -1;
        EXPECT_NE(FindChordOfCommand(FlightDefaultLayout(), def->id, &index), 0u) << def->id;
        EXPECT_GE(index, 0);
    }
    EXPECT_EQ(count, 175);
    // The unnamed mouse-button states stand last, where the help pages stop.
    const KEY_DEF* defs = FlightKeyDefs();
    // With 175 entries, index 173 is the first of the last two. The help pages must stop exactly
    // there, so 172 must not count as the end.
    EXPECT_EQ(defs[173].id, 1006);
    EXPECT_TRUE(EndsKeyHelpTable(defs[173]));
    EXPECT_FALSE(EndsKeyHelpTable(defs[172]));
    // A mouse-button entry runs no handler. It points at a state variable instead, which the
    // keyboard code keeps up to date.
    EXPECT_EQ(FindFlightCommand(1006)->handler, nullptr);
    EXPECT_EQ(FindFlightCommand(1006)->state, &FlightMouseButtonDown(0));
    EXPECT_EQ(FindFlightCommand(100)->flags, 0xa);
    EXPECT_EQ(FindFlightCommand(214)->flags, 0x1a);
    EXPECT_EQ(FindChordOfCommand(FlightDefaultLayout(), 111), Chord(SHIFT, E, K1));
    EXPECT_EQ(FindChordOfCommand(FlightDefaultLayout(), 162), Chord(CTRL, ALT, EQUALS));
    EXPECT_EQ(FindChordOfCommand(FlightDefaultLayout(), 99999), 0u);
    EXPECT_EQ(FindChordOfCommand(KeyPageModeKeys().layout, 1015), Chord(PAGE_DOWN));
    // Mode 3 can be opened (F1 does it) but has no keys of its own, so the lookup must give null
    // rather than an empty set.
    EXPECT_EQ(ModeKeysOf(3), nullptr);
}

TEST_F(FlightKeysTest, AttachLinksEntriesAndBindsTheLayout) {
    // The key help pages are laid out on a screen of fixed fonts.
    APP_TEST::OVERLAY_SCREEN screen;
    KeyHelpDrawing().screen = &screen;
    KEYBOARD::KeyDown(F3);  // held from before the flight: released by the attach
    Attach();
    EXPECT_FALSE(KEYBOARD::IsKeyDown(F3));
    EXPECT_TRUE(FlightKeysAttached());
    EXPECT_TRUE(KeyHelpPageExists(0));
    // A reference into the live table: attaching fills in this entry's command and chords, and the
    // same reference shows them emptied after the detach. The index depends on the table's order,
    // so the id is asserted first.
    const KEY_DEF& flaps = FlightKeyDefs()[8];
    ASSERT_EQ(flaps.id, 109);
    EXPECT_EQ(flaps.command, FindFlightCommand(109));
    ASSERT_EQ(flaps.chords.Count(), 2);
    EXPECT_EQ(flaps.chords[0].keys, Chord(F));
    EXPECT_EQ(flaps.chords[1].keys, Chord(JOY4));
    EXPECT_EQ(FindKeyOfCommand(FlightKeyDefs(), &FLIGHT_KEYS::ExitCommand), Chord(ESC));

    Press({F3});
    Press({CTRL, E});  // the longer chord wins over E alone
    // The single entry is F3's command 200. Ctrl+E is command 115, which works the engines through
    // their own seams and leaves no entry, so anything from E alone would show up here.
    EXPECT_EQ(commands, (std::vector<int>{2002}));
    KEYBOARD::KeyDown(SPACE);  // guns: press and release
    KEYBOARD::KeyUp(SPACE);
    EXPECT_EQ(commands.back(), 1704);

    // Refreshing rebuilds released help pages only while a layout is attached. The same call after
    // the detach, at the end of the test, must create none.
    ReleaseKeyHelp();
    RefreshFlightKeyDefs(FlightKeyDefs());
    EXPECT_TRUE(KeyHelpPageExists(0));
    DetachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs());
    EXPECT_FALSE(FlightKeysAttached());
    EXPECT_FALSE(KeyHelpPageExists(0));
    EXPECT_EQ(flaps.command, nullptr);
    EXPECT_TRUE(flaps.chords.IsEmpty());
    EXPECT_TRUE(KEYBOARD::AllBindings().IsEmpty());
    RefreshFlightKeyDefs(FlightKeyDefs());
    EXPECT_FALSE(KeyHelpPageExists(0));
}

TEST_F(FlightKeysTest, MapModeTakesEqualsForTheScaleAndGivesItBack) {
    Attach();
    AttachModeKeys(kMapScreenMode);
    // Equals is bound in both the flight and the map. With the map attached the scale goes from
    // 24000 to 18000 and the view angle stays at 1.0, so the flight's binding is replaced and does
    // not fire as well.
    Press({EQUALS});
    EXPECT_EQ(MAPI::MapState().scale, 18000);
    EXPECT_EQ(viewAngle, 1.0f);
    Press({CTRL, MINUS});
    EXPECT_EQ(MAPI::MapState().scale, 36004);
    Press({TAB});
    EXPECT_EQ(commands, (std::vector<int>{2 * 100000 + 10122}));
    DetachModeKeys(kMapScreenMode);
    Press({EQUALS});
    EXPECT_EQ(MAPI::MapState().scale, 36004);
    EXPECT_FLOAT_EQ(viewAngle, 1.0f - FLIGHT_KEYS::kViewAngleStep);
    Press({TAB});
    // Tab in the flight gives two entries, the press (4372) and the held event from the pump
    // (4371), while the map's Tab gave the press alone.
    EXPECT_EQ(commands, (std::vector<int>{2 * 100000 + 10122, 4372, 4371}));

    // Leaving the flight while the map is open gives the flight bindings back first.
    AttachModeKeys(kMapScreenMode);
    DetachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs());
    EXPECT_TRUE(KEYBOARD::AllBindings().IsEmpty());
}

TEST_F(FlightKeysTest, EngineSelectionAndStarting) {
    Attach();
    Press({SHIFT, E, K1});
    EXPECT_EQ(FLIGHT_KEYS::SelectedEngine(), 1);
    // Choosing the selected engine again returns the selection to 0, which stands for all engines.
    Press({SHIFT, E, K1});
    EXPECT_EQ(FLIGHT_KEYS::SelectedEngine(), 0);
    Press({SHIFT, E, K3});  // a two-engine plane has no third
    EXPECT_EQ(FLIGHT_KEYS::SelectedEngine(), 0);

    Press({CTRL, E});  // none runs: all start
    EXPECT_TRUE(running[0] && running[1]);
    // The selection counts engines from 1 but the seams count from 0, so selecting engine 2 and
    // pressing Ctrl+E stops running[1] and leaves running[0] alone.
    Press({SHIFT, E, K2});
    Press({CTRL, E});
    EXPECT_TRUE(running[0]);
    EXPECT_FALSE(running[1]);
    Press({SHIFT, E, K2});
    // One engine runs and one stands here, so the engines' state alone gives no clear direction.
    // The last command for all engines was a start, hence this one stops both.
    Press({CTRL, E});  // all again: the opposite of the last all-engine command
    EXPECT_FALSE(running[0] || running[1]);

    plane.status = kPlaneStatusBit4;  // blocked
    Press({SHIFT, E, K1});
    Press({CTRL, E});
    EXPECT_EQ(FLIGHT_KEYS::SelectedEngine(), 0);
    EXPECT_FALSE(running[0] || running[1]);
    plane.status = 0;
    plane.state = 19;
    Press({SHIFT, E, K1});
    EXPECT_EQ(FLIGHT_KEYS::SelectedEngine(), 0);
}

TEST_F(FlightKeysTest, VolumesStayWithinTheirRange) {
    Attach();
    GAME_CONFIG& config = GameConfig();
    config.effectsVolume = 100;
    Press({ALT, EQUALS});
    EXPECT_EQ(config.effectsVolume, 100);
    EXPECT_FLOAT_EQ(SOUND::WaveVolume(), 1.0f);
    Press({ALT, MINUS});
    EXPECT_EQ(config.effectsVolume, 95);
    EXPECT_FLOAT_EQ(SOUND::WaveVolume(), 0.95f);
    // Set behind the command's back: the press has nothing left to lower, yet the sound volume
    // must still come out as 0 and not stay at the earlier 0.95.
    config.effectsVolume = 0;
    Press({ALT, MINUS});
    EXPECT_EQ(config.effectsVolume, 0);
    EXPECT_FLOAT_EQ(SOUND::WaveVolume(), 0.0f);

    config.engineVolume = 50;
    Press({CTRL, ALT, EQUALS});  // effects silent: the engine volume stays
    EXPECT_EQ(config.engineVolume, 50);
    // With the effects audible again the engine volume can change, in steps of 5 and kept within 0
    // to 100: 100 stays 100, 0 stays 0, then rises to 5.
    config.effectsVolume = 10;
    config.engineVolume = 100;
    Press({CTRL, ALT, EQUALS});
    EXPECT_EQ(config.engineVolume, 100);
    config.engineVolume = 0;
    Press({CTRL, ALT, MINUS});
    EXPECT_EQ(config.engineVolume, 0);
    Press({CTRL, ALT, EQUALS});
    EXPECT_EQ(config.engineVolume, 5);
}

TEST_F(FlightKeysTest, HostOnlyCommandsFireOnlyOnTheAiHost) {
    for (bool aiHost : {false, true}) {
        commands.clear();
        Attach(aiHost);
        Press({SHIFT, F5});
        Press({ALT, F6});
        Press({K0});
        Press({CTRL, P});
        const std::vector<int> host = {2142, 2172, 5002, 5032};
        // Without the host's chords bound, Shift+F5, Alt+F6 and Ctrl+P fall back to the shorter
        // chords inside them. The 0 key has no such fallback, so this list has three entries
        // against the host's four.
        const std::vector<int> player = {2232, 2242, 982};  // F5, F6 and P alone
        EXPECT_EQ(commands, aiHost ? host : player) << aiHost;
        DetachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs());
    }
}

TEST_F(FlightKeysTest, FieldOfViewKeepsItsLimitsAndIsRecorded) {
    Attach();
    viewAngle = 0.5f;
    Press({EQUALS});
    EXPECT_EQ(viewAngle, 0.5f);
    EXPECT_TRUE(recordedAngles.empty());
    // Half a step below the upper limit, so a full step would overshoot and has to be cut to 1.5.
    viewAngle = 1.5f - FLIGHT_KEYS::kViewAngleStep / 2;
    Press({MINUS});
    EXPECT_EQ(viewAngle, 1.5f);
    Press({MINUS});
    EXPECT_EQ(viewAngle, 1.5f);
    Press({CTRL, EQUALS});
    EXPECT_EQ(viewAngle, 0.5f);
    Press({CTRL, MINUS});
    EXPECT_EQ(viewAngle, 1.2f);
    // Only real changes are recorded. The presses made at 0.5 and at 1.5 left the angle where it
    // was, so three values remain of five presses.
    EXPECT_EQ(recordedAngles, (std::vector<float>{1.5f, 0.5f, 1.2f}));
}

TEST_F(FlightKeysTest, ScreenModeCommandsToggleWhenAllowed) {
    Attach();
    Press({F1});
    EXPECT_EQ(screenMode, 3);
    // Another mode's key switches straight from 3 to 4 without closing first; the key of the mode
    // already open closes it.
    Press({CTRL, F1});
    EXPECT_EQ(screenMode, 4);
    Press({CTRL, F1});
    EXPECT_EQ(screenMode, 0);
    Press({ALT, L});  // needs an owner and a session
    Press({SHIFT, L});
    EXPECT_EQ(screenMode, 0);
    session = true;
    Press({SHIFT, L});
    EXPECT_EQ(screenMode, 8);
    Press({ALT, L});
    EXPECT_EQ(screenMode, 8);
    owner = true;
    Press({ALT, L});
    EXPECT_EQ(screenMode, 6);
    modesAllowed = false;
    Press({M});
    EXPECT_EQ(screenMode, 6);
}

TEST_F(FlightKeysTest, MapCommandUnloadsTheBacklogAtMostEveryFiveMinutes) {
    // Static, so that the clock function below can read it without capturing anything.
    static std::uint32_t now;
    now = 1000;
    GAME_TIME::SetSystemClock([] { return now; }, nullptr);
    int unloads = 0, marks = 0;
    bool request = true;
    GAME_TESTING::FAKE_FLIGHT_COMMANDS& seams = APP_TEST::Flight();
    seams.takeMapRequest = [&] { return std::exchange(request, false); };
    seams.unloadRenderBacklog = [&] { ++unloads; };
    seams.markPlayerOnMapRule = [] { return true; };
    seams.markPlayerOnMap = [&] { ++marks; };
    session = true;
    Attach();
    Press({M});
    EXPECT_EQ(screenMode, kMapScreenMode);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(marks, 1);
    request = true;
    // One millisecond short of five minutes after the unload at 1000. The press still closes the
    // map but must not unload again; the next millisecond makes it 300000, and the joystick button
    // bound to the same command unloads a second time.
    now += 299999;
    Press({M});
    EXPECT_EQ(screenMode, 0);
    EXPECT_EQ(unloads, 1);
    request = true;
    now += 1;
    Press({JOY1});
    EXPECT_EQ(unloads, 2);
    EXPECT_FALSE(request);
    GAME_TIME::Reset();
}

TEST_F(FlightKeysTest, ExitCommandTakesTheFirstCaseThatApplies) {
    Attach();
    bool notice = true;
    // Returns whether a notice was running and ends it in the same call. The first Escape
    // therefore uses the notice up and does nothing else, and the second goes on to close the open
    // screen mode.
    APP_TEST::Flight().clearExitNotice = [&] { return std::exchange(notice, false); };
    Press({ESC});
    EXPECT_TRUE(exits.empty());
    screenMode = 2;
    Press({ESC});
    EXPECT_EQ(screenMode, 0);
    EXPECT_TRUE(exits.empty());

    playerObject = false;
    Press({ESC});
    plane.status = kPlaneStatusBit4;
    playerObject = true;
    Press({ESC});
    plane.status = 0;
    plane.surfaceType = 4;  // standing, undamaged, on surface 4
    Press({ESC});
    plane.surfaceType = 1;
    plane.homeAirfieldType = 2;
    Press({ESC});
    plane.flying = true;
    plane.integrityHigh = plane.hasAttacker = true;
    session = true;
    Press({ESC});
    // In order of the presses: no player object gives 1000 ms, the blocked status 1 ms, standing
    // on surface 4 ends the flight at once with result 16, and a home airfield of type 2 gives
    // 3000 ms. The last press, flying in a session with an attacker and high integrity, gives two
    // entries: it stops the countdown and puts up a notice.
    EXPECT_EQ(exits, (std::vector<std::string>{"countdown 1000", "countdown 1", "end 16", "countdown 3000",
                                               "stop", "notice 3000"}));

    exits.clear();
    rules.exitRule = true;  // flying in a session: leaving early
    Press({ESC});
    rules.earlyExitRule = rules.startTimeKnown = true;
    // The flight starts now and the delay is one minute, so this press falls inside the early
    // period and gets a plain countdown instead of the 5000 ms notice.
    rules.flightStart = GAME_TIME::Now();
    rules.startDelayMinutes = 1;
    Press({ESC});
    EXPECT_EQ(exits, (std::vector<std::string>{"notice 5000", "countdown 3000"}));

    // The player's parachutist (no plane) leaves early only in a hostile
    // side's territory with the side relation on.
    exits.clear();
    // The session and exitRule stay on from above. Of the three presses, only the second has both
    // the hostile scene and airfieldRule, and it alone gets the notice; the other two get the
    // countdown.
    rules.earlyExitRule = false;
    plane = FLIGHT_PLANE{};
    plane.inHostileScene = true;
    Press({ESC});
    rules.airfieldRule = true;
    Press({ESC});
    plane.inHostileScene = false;
    Press({ESC});
    EXPECT_EQ(exits, (std::vector<std::string>{"countdown 3000", "notice 5000", "countdown 3000"}));
}

TEST_F(FlightKeysTest, ExitCommandWaitsForPauseAndMenus) {
    Attach();
    GAME_TIME::SetSpeed(3);
    bool menu = true;
    bool paused = true;
    GAME_TESTING::FAKE_FLIGHT_COMMANDS& seams = APP_TEST::Flight();
    seams.choiceMenuOpen = [&] { return menu; };
    seams.closeChoiceMenu = [&] { menu = false; };
    seams.flightPaused = [&] { return paused; };
    plane.homeAirfieldType = 2;
    // Each Escape deals with one thing. The first brings the speed from 3 back to 1 and leaves the
    // menu open, the second closes the menu, the third is ignored during the pause, and the fourth
    // finally starts the countdown.
    Press({ESC});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 1);
    EXPECT_TRUE(menu);
    Press({ESC});
    EXPECT_FALSE(menu);
    Press({ESC});
    EXPECT_TRUE(exits.empty());
    paused = false;
    Press({ESC});
    EXPECT_EQ(exits, (std::vector<std::string>{"countdown 3000"}));
}

// Ctrl+Z (99) confirms an exit whose notice runs: the mission is left at
// once. Otherwise it makes the player's exit request straight away, past
// the exit key's first cases (an open page, a menu stay open), and not
// while the flight is paused.
TEST_F(FlightKeysTest, TheExitRequestKeyConfirmsTheNoticeElseAsksToLeave) {
    Attach();
    bool notice = false;
    bool paused = false;
    GAME_TESTING::FAKE_FLIGHT_COMMANDS& seams = APP_TEST::Flight();
    seams.clearExitNotice = [&] { return std::exchange(notice, false); };
    // Replaces the fixture's version, which only logs. The notice has to be remembered here,
    // because the next Ctrl+Z or Escape behaves differently while it runs.
    seams.setExitNotice = [&](int ms) {
        notice = true;
        exits.push_back("notice " + std::to_string(ms));
    };
    seams.choiceMenuOpen = [] { return true; };
    seams.flightPaused = [&] { return paused; };
    EXPECT_EQ(FindKeyOfCommand(FlightKeyDefs(), &FLIGHT_KEYS::ExitRequestCommand), Chord(CTRL, Z));
    screenMode = 2;
    plane.flying = true;
    session = rules.exitRule = true;
    Press({CTRL, Z});
    EXPECT_EQ(screenMode, 2);
    EXPECT_EQ(exits, (std::vector<std::string>{"notice 5000"}));
    Press({CTRL, Z});
    EXPECT_FALSE(notice);
    EXPECT_EQ(exits, (std::vector<std::string>{"notice 5000", "end 16"}));

    // The exit key calls the notice off instead.
    exits.clear();
    Press({CTRL, Z});
    Press({ESC});
    EXPECT_FALSE(notice);
    // The paused press adds no entry. After the pause, and with no session, the same keys start
    // the 3000 ms countdown instead of a notice.
    paused = true;
    Press({CTRL, Z});
    session = false;
    paused = false;
    Press({CTRL, Z});
    EXPECT_EQ(exits, (std::vector<std::string>{"notice 5000", "countdown 3000"}));
}

TEST_F(FlightKeysTest, DisplaySwitchesOfThePreferences) {
    std::vector<int> changed;
    APP_TEST::Flight().displaySwitchChanged = [&](int id) { changed.push_back(id); };
    // A reference to the live log, so the size read at the end counts the lines written by the
    // presses below.
    const std::vector<std::string>& logged = APP_TEST::EventLog().lines;
    Attach();
    GAME_CONFIG& config = GameConfig();
    config.mapRanges = 1;
    config.flightInformation = 0;
    Press({ALT, R});
    Press({CTRL, D});
    Press({SHIFT, P});
    Press({SHIFT, A});
    Press({CTRL, K9});
    EXPECT_EQ(config.mapRanges, 0);
    EXPECT_EQ(config.flightInformation, 1);
    EXPECT_EQ(config.mapLinks, 0);
    EXPECT_EQ(config.mapContacts, 0);
    EXPECT_EQ(config.viewCamera, 0);
    // The schemes run 0, 1, 2 and round to 0. A stored 7 must also go to 0, not on to 8.
    config.colourScheme = 1;
    Press({CTRL, K8});
    EXPECT_EQ(config.colourScheme, 2);
    Press({CTRL, K8});
    EXPECT_EQ(config.colourScheme, 0);
    config.colourScheme = 7;  // out of range in a stored file
    Press({CTRL, K8});
    EXPECT_EQ(config.colourScheme, 0);
    EXPECT_EQ(changed, (std::vector<int>{319, 314, 323, 324, 322, 321, 321, 321}));
    // Three lines for three colour scheme steps: the other switches report their change through
    // the seam but log nothing.
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(FlightKeysTest, GameSpeedOfflineOnly) {
    Attach();
    Press({SHIFT, T});  // at normal speed nothing to cycle
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 1);
    // Ctrl+T switches between normal speed and the last chosen multiplier, which is 2 at the
    // start. Shift+T steps that multiplier through 2, 3, 5 and back to 2, but only while the game
    // is running faster than normal.
    Press({CTRL, T});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 2);
    Press({SHIFT, T});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 3);
    Press({SHIFT, T});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 5);
    Press({CTRL, T});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 1);
    Press({CTRL, T});  // the last chosen multiplier again
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 5);
    Press({SHIFT, T});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 2);
    Press({CTRL, T});
    // The speed is back at 1 before the session begins, so a Ctrl+T that still worked would show
    // as 2.
    session = true;
    Press({CTRL, T});
    EXPECT_EQ(FLIGHT_KEYS::GameSpeed(), 1);
}

TEST_F(FlightKeysTest, MouseButtonsKeepTheirState) {
    Attach();
    // Not done with Press, which would release the button before its state could be read.
    KEYBOARD::KeyDown(MOUSE_RIGHT);
    EXPECT_EQ(FlightMouseButtonDown(1), 1);
    EXPECT_EQ(FlightMouseButtonDown(0), 0);
    KEYBOARD::KeyUp(MOUSE_RIGHT);
    EXPECT_EQ(FlightMouseButtonDown(1), 0);
}

TEST_F(FlightKeysTest, ListAndPageKeys) {
    int page = 0, start = 1, position = 5, size = 10, count = 25;
    GAME_TESTING::FAKE_FLIGHT_COMMANDS& pages = APP_TEST::Flight();
    pages.keyPage = [&] { return page; };
    pages.setKeyPage = [&](int p) { page = p; };
    pages.keyPageExists = [](int p) { return p <= 1; };
    pages.listStart = [&] { return start; };
    pages.setListStart = [&](int s) { start = s; };
    pages.listPosition = [&] { return position; };
    pages.setListPosition = [&](int p) { position = p; };
    pages.listPageSize = [&] { return size; };
    pages.listCount = [&] { return count; };
    Attach();

    AttachModeKeys(kListScreenMode);
    // Up raises the position, here from 5 to 6, but the page size is its lower bound, so it
    // becomes 10. Page Up then adds one less than a page (10 to 19), Home goes to the count of 25,
    // and End returns to 10.
    Press({UP});  // kept within the page size
    EXPECT_EQ(position, 10);
    Press({PAGE_UP});
    EXPECT_EQ(position, 19);
    Press({HOME});
    EXPECT_EQ(position, 25);
    Press({UP});
    EXPECT_EQ(position, 25);
    Press({END});
    EXPECT_EQ(position, 10);
    Press({TAB});
    EXPECT_EQ(commands, (std::vector<int>{5 * 100000 + 10202}));
    AttachModeKeys(kListScreenMode);  // a second attach changes nothing
    // One detach is enough even after two attaches: Up is the flight's command 104 again and the
    // list position no longer moves.
    DetachModeKeys(kListScreenMode);
    Press({UP});  // the flight's key again
    EXPECT_EQ(commands.back(), 1041);
    EXPECT_EQ(position, 10);

    AttachModeKeys(kKeyPageScreenMode);
    Press({PAGE_UP});
    EXPECT_EQ(page, 0);
    Press({PAGE_DOWN});
    Press({PAGE_DOWN});
    EXPECT_EQ(page, 1);
    Press({PAGE_UP});
    EXPECT_EQ(page, 0);
    DetachModeKeys(kKeyPageScreenMode);

    AttachModeKeys(kListPageScreenMode);
    Press({PAGE_UP});
    EXPECT_EQ(start, 1);
    Press({PAGE_DOWN});
    Press({PAGE_DOWN});
    // The list start counts from 1 and moves by whole pages: 1, 11, 21. A start of 31 would lie
    // beyond the 25 entries, so this press is refused and not cut to the last entry.
    Press({PAGE_DOWN});  // 21 + 10 is past the count
    EXPECT_EQ(start, 21);
    Press({PAGE_UP});
    EXPECT_EQ(start, 11);
    DetachModeKeys(kListPageScreenMode);
}

TEST_F(FlightKeysTest, ListPositionWithAShortList) {
    // When the list is shorter than a page, the count wins over the page size as the bound: 4
    // entries give 4 and an empty list gives 0, though the page holds 10.
    EXPECT_EQ(FLIGHT_KEYS::MovedListPosition(3, 1017, 10, 4), 4);
    EXPECT_EQ(FLIGHT_KEYS::MovedListPosition(0, 1023, 10, 0), 0);
    EXPECT_EQ(FLIGHT_KEYS::MovedListPosition(12, 1019, 10, 30), 10);
}

}  // namespace

namespace {

// The built game data names every command, group and text the keys use.
class FlightKeyTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        APP_TEST::ResetGameState();
        // Exactly one data file must mount. A fatal failure in SetUp makes GoogleTest skip the
        // test body, so no test runs against missing texts, while TearDown still runs.
        ASSERT_EQ(RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        FreeGameTexts();
        LoadGameTexts();
    }
    void TearDown() override {
        FreeGameTexts();
        APP_TEST::ResetGameState();
    }
};

TEST_F(FlightKeyTextsTest, EveryNameIsInTheGameTexts) {
    // Stops at the mouse-button states, which have no text, whereas the map's table below is read
    // to its negative id.
    for (const KEY_DEF* def = FlightKeyDefs(); !EndsKeyHelpTable(*def); ++def)
        EXPECT_STRNE(GameText(def->text), "") << def->id;
    for (const KEY_DEF* def = MapModeKeys().defs; def->id >= 0; ++def)
        EXPECT_STRNE(GameText(def->text), "") << def->id;
    for (KEY_GROUP_LIST list : {static_cast<KEY_GROUP_LIST>(kMissionKeyGroups), kLobbyKeyGroups}) {
        for (const KEY_GROUP* g = list; g->group >= 0; ++g) EXPECT_STRNE(GameText(g->text), "") << g->group;
    }
    for (int n : {232, 233, 245, 273, 2197, 2198, 2199}) EXPECT_STRNE(GameText(n), "") << n;
}

TEST_F(FlightKeyTextsTest, KeysTextJoinsEveryChordOfTheLayout) {
    EXPECT_EQ(KeysTextOfCommand(FindFlightCommand(109)), "");  // no layout attached
    AttachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs(), kMissionKeyGroups, false);
    const CORE::STRING one = KeyComboToText(Chord(F));
    const CORE::STRING two = KeyComboToText(Chord(JOY4));
    // Two chords are joined through text 273, while command 115 with its single chord gives the
    // plain key name.
    EXPECT_EQ(KeysTextOfCommand(FindFlightCommand(109)), FillText(GameText(273), {one, two}));
    EXPECT_EQ(KeysTextOfCommand(FindFlightCommand(115)), KeyComboToText(Chord(CTRL, E)));
    EXPECT_EQ(KeysTextOfCommand(nullptr), "");
}

// The status lines name the keys of the attached layout: text 28 the
// exit-request key that confirms an exit, the service hint the
// airfield-service key.
TEST_F(FlightKeyTextsTest, TheFlightTimersNameTheExitRequestAndServiceKeys) {
    // Built without a mission behind it: the key names are expected to come from the attached
    // layout alone, and are empty until there is one.
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_FLIGHT_TIMER_WORLD timers{mission};
    EXPECT_EQ(timers.ExitConfirmKeyName(), "") << "no layout attached";
    AttachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs(), kMissionKeyGroups, false);
    EXPECT_EQ(timers.ExitConfirmKeyName(), KeyComboToText(Chord(CTRL, Z)).c_str());
    EXPECT_EQ(std::string(FillText(GameText(28), {timers.ExitConfirmKeyName().c_str(), 5}).c_str()),
              "Press " + timers.ExitConfirmKeyName() + " to leave the mission (5)");
    EXPECT_EQ(timers.ServiceKeyName(), KeyComboToText(Chord(ALT, C)).c_str());
    DetachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs());
}

// The new set is logged numbered 1 to 3: from the first set the second
// ("2"), and from the third round to the first ("1").
TEST_F(FlightKeyTextsTest, TheColourSchemeIsLoggedWithItsNumberOneToThree) {
    // The handler is called directly, so no layout is needed. The logged number is the new value
    // plus one: 0 becomes 1 and logs 2, then 2 wraps to 0 and logs 1.
    GameConfig().colourScheme = 0;
    FLIGHT_KEYS::NextColourScheme(KEY_EVENT_PRESS);
    GameConfig().colourScheme = 2;
    FLIGHT_KEYS::NextColourScheme(KEY_EVENT_PRESS);
    ASSERT_EQ(APP_TEST::EventLog().lines.size(), 2u);
    EXPECT_EQ(APP_TEST::EventLog().lines[0], FillText(GameText(245), {2}).c_str());
    EXPECT_EQ(APP_TEST::EventLog().lines[1], FillText(GameText(245), {1}).c_str());
    EXPECT_EQ(GameConfig().colourScheme, 0);
}

}  // namespace
