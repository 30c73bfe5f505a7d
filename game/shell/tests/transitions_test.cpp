/*
 * Drives the shell's step machine one RunCurrentStep at a time and checks which step comes next
 * and which outside calls were made. Tests set currentStep and the state behind the fakes, end a
 * dialog with an exit code, and run the step that reads this code. The fakes write calls to one
 * ordered list, while a hand-moved clock replaces real time, so waits of many seconds take none.
 * Steps, options and screen state are global, which is why the fixture resets the transition state
 * before and after each test.
 */
#include "shell/steps/transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/small_utilities.h"
#include "files/game_texts.h"
#include "film/stream/film_folder.h"
#include "film/stream/film_records.h"
#include "net/client/arena_events.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "screen2d/keys/keyboard.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/progress_bar.h"
#include "shell/tests/app_test_support.h"
#include "ui/screens/mission_shut_down_info.h"

namespace {

// Milliseconds of the fake clock. They advance when a test adds to them or when FakeSleep is
// called, so limits can be tested to the millisecond.
std::uint32_t g_now = 0;
std::vector<std::uint32_t> g_sleeps;

std::uint32_t FakeTick() {
    return g_now;
}
// Notes the requested pause and moves the clock on by it, so the caller sees the time as passed
// without the test blocking.
void FakeSleep(std::uint32_t ms) {
    g_sleeps.push_back(ms);
    g_now += ms;
}

// These two do nothing when run; their addresses serve as marks that tell the tests whether
// currentStep has reached the mission or the film.
void MissionStep() {}
void FilmStep() {}

// The screens, world, mission and film player as fakes: every call noted in
// order; a dialog stays open until the test closes it with an exit code.
struct FAKES {
    bool dialogOpen = false;
    bool session = false;
    bool mission = false;
    bool definition = true;
    // Equal to missionTerrain by default, so an existing mission fits the game definition and can
    // be restarted; a test changes one of them to force a new mission.
    int terrain = 7;
    int missionTerrain = 7;
    // Kept apart from filmList: a test that wants the save dialog sets both, and clearing the
    // films resets this count but not the list.
    int films = 0;
    std::vector<MISSION_LOOP::RECORDED_FILM> filmList;
    std::vector<UI::JUST_RECORDED_FILM> shownFilms;
    std::string shownFolder;
    bool arenaEnded = false;
    bool filmAccepted = true;
    bool filmInfo = true;
    std::array<std::uint8_t, 96> info{};
    PILOT_CHOICE pilot;
    std::vector<std::string> calls;
    // Bytes of all sends in a row, without the borders between messages.
    std::vector<std::uint8_t> sent;

    void Open(const std::string& what) {
        calls.push_back(what);
        dialogOpen = true;
    }
    // Leaves the exit code in the global screenExitCode, as a closed screen would. Nothing happens
    // until the next RunCurrentStep, which finds no dialog open and acts on the code.
    void Close(int code) {
        dialogOpen = false;
        screenExitCode = code;
    }
    // Compares whole entries, so a call noted with an argument, such as "lobby 1", must be asked
    // for with that argument.
    bool Called(const std::string& what) const {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
    // Gives the position of the first matching call, or -1 if it was not made.
    int Index(const std::string& what) const {
        const auto it = std::find(calls.begin(), calls.end(), what);
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }

    // Hooks the fakes up to this object. The lambdas hold its address and read the fields when
    // called, so a test may change a field after Install, but the object must stay in place for as
    // long as the hooks can be called.
    void Install() {
        GAME_TESTING::FAKE_DIALOG_TOOLKIT& d = APP_TEST::Dialogs();
        GAME_TESTING::FAKE_NETWORK_CLIENT& n = APP_TEST::Network();
        GAME_TESTING::FAKE_MISSION_RUNTIME& m = APP_TEST::Mission();
        GAME_TESTING::FAKE_FILM_PLAYER& f = APP_TEST::FilmPlayer();
        d.isDialogOpen = [this] { return dialogOpen; };
        n.gameClientExists = [this] { return session; };
        m.missionExists = [this] { return mission; };
        m.leaveMission = [this] { calls.push_back("leave"); };
        // A second text is joined on with a bar, as in "notice:first|second"; an empty one adds
        // nothing, so one-line notices compare equal to what Notice builds.
        d.openSimpleCancelDialog = [this](const char* first, const char* second, std::uint32_t) {
            Open(std::string("notice:") + first + (*second != '\0' ? std::string("|") + second : ""));
        };
        n.send = [this](const std::uint8_t* bytes, int length) {
            sent.insert(sent.end(), bytes, bytes + length);
        };
        APP_TEST::FAKE_START_SERVICES& s = APP_TEST::Services();
        s.loadPicture = [](const char*, bool) { return false; };
        s.listPictures = [](const char*) { return std::vector<std::string>(); };
        GAME_TESTING::FAKE_GAME_SCREENS& sc = APP_TEST::Screens();
        GAME_TESTING::FAKE_LOBBY_SCREENS& lobby = APP_TEST::LobbyScreens();
        GAME_TESTING::FAKE_HQ_SCREENS& hq = APP_TEST::HqScreens();
        GAME_TESTING::FAKE_GAME_DEFINITIONS& gd = APP_TEST::Definitions();
        GAME_TESTING::FAKE_TERRAIN_WORLDS& tw = APP_TEST::Terrains();
        GAME_TESTING::FAKE_MISSION_RUNTIME& t = m;
        lobby.openChoosePilot = [this] { Open("choose pilot"); };
        lobby.openLobby = [this](int tab) { Open("lobby " + std::to_string(tab)); };
        lobby.openLobbyFilmsTab = [this] { Open("films tab"); };
        hq.openArenaMap = [this] { Open("arena map"); };
        hq.openPlaneHq = [this] { Open("plane hq"); };
        hq.openNoPlace = [this] { Open("no place"); };
        sc.openGameReset = [this](const char* text) { Open(std::string("reset:") + text); };
        sc.openSaveFilms = [this](const std::vector<UI::JUST_RECORDED_FILM>& list,
                                  const std::string& folder) {
            shownFilms = list;
            shownFolder = folder;
            Open("save films");
        };
        sc.openSecondCancel = [this](const char* first, const char*, int timeout, int) {
            Open(std::string("pause:") + first + " " + std::to_string(timeout));
        };
        gd.hasGameDefinition = [this] { return definition; };
        gd.gameDefinitionTerrain = [this] { return terrain; };
        // Also drops the flag, so hasGameDefinition answers false from then on, as it would after
        // a real deletion.
        gd.deleteGameDefinition = [this] {
            calls.push_back("delete definition");
            definition = false;
        };
        tw.loadWorld = [this](int n) { calls.push_back("load world " + std::to_string(n)); };
        tw.unloadWorld = [this] { calls.push_back("unload world"); };
        t.missionTerrain = [this] { return missionTerrain; };
        // From here on missionExists answers true, which lets a later start take the restart path.
        t.makeMission = [this] {
            calls.push_back("make mission");
            mission = true;
        };
        t.restartMission = [this] { calls.push_back("restart mission"); };
        t.destroyMission = [this] {
            calls.push_back("destroy mission");
            mission = false;
        };
        // These two numbers feed the progress bar totals checked below: 100 ground objects, and a
        // terrain sum of 4 that counts ten times, giving 40.
        tw.countGroundObjects = [](int) { return 100; };
        tw.terrainCountsSum = [](int) { return 4; };
        t.missionStep = &MissionStep;
        f.filmStep = &FilmStep;
        t.arenaEnded = [this] { return arenaEnded; };
        t.recordedFilms = [this] { return films; };
        t.recordedFilmList = [this] { return filmList; };
        t.clearRecordedFilms = [this] {
            calls.push_back("clear films");
            films = 0;
        };
        // Hands out the address of the fixture's own pilot, so a test sees the side and plane that
        // the code writes into it.
        APP_TEST::Pilots().currentPilot = [this] { return &pilot; };
        lobby.requestArenaList = [this] { calls.push_back("arena list"); };
        n.sendCode64 = [this] { calls.push_back("code 64"); };
        n.resetOnDisconnect = [this] { calls.push_back("reset on disconnect"); };
        // Terrain 5 is the one with a description; a film header naming another number is refused.
        tw.terrainExists = [](int n) { return n == 5; };
        // Copies the prepared header to the caller whatever the result flag says.
        f.loadFilmInfo = [this](const char* path, std::array<std::uint8_t, 96>& out) {
            calls.push_back(std::string("film info:") + path);
            out = info;
            return filmInfo;
        };
        f.startFilmPlayback = [this](const char* path) {
            calls.push_back(std::string("play:") + path);
            return filmAccepted;
        };
        f.stopFilmPlayback = [this] { calls.push_back("stop film"); };
    }
};

// Builds a 96-byte film header: byte 0 stays zero, the 15 signature characters fill bytes 1 to 15,
// the version is at 16 and the terrain at 22. The terrain has to fit in one byte.
std::array<std::uint8_t, 96> FilmHeader(int terrain) {
    std::array<std::uint8_t, 96> info{};
    const char* signature = "Film3Film3Film3";
    std::copy(signature, signature + 15, info.begin() + 1);
    info[16] = 11;  // the film version
    info[22] = static_cast<std::uint8_t>(terrain);
    return info;
}

class TransitionsTest : public ::testing::Test {
protected:
    // The ASSERT lines end the set-up on failure, and the test body is then not run. Texts are
    // loaded here because Notice and many expectations look them up by number.
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        ASSERT_EQ(GAME::WFILE_SYSTEM::Open("Configs.cnf"), 1);
        // Starts above zero, so that a time stamp taken from this clock differs from the 0 that
        // means no wait is running.
        g_now = 1000;
        g_sleeps.clear();
        GAME::GAME_TIME::SetSystemClock(&FakeTick, &FakeSleep);
        ResetTransitionState();
        fakes.Install();
    }
    // Runs after failed tests too, and gives the clock back so that later tests do not run on the
    // fake one.
    void TearDown() override {
        DestroyProgressBar();
        GAME::FreeGameTexts();
        GAME::GAME_TIME::Reset();
        ResetTransitionState();
    }
    // Builds the entry that a notice with a single text leaves in the call list.
    std::string Notice(int text) const { return std::string("notice:") + GAME::GameText(text); }

    APP_TEST::GAME_FOLDER folder;
    FAKES fakes;
};

TEST_F(TransitionsTest, FilmCodeInTheLobbyOpensTheFilmOfTheFilmsTab) {
    fakes.info = FilmHeader(5);
    currentStep = &StepLobby;
    // Code 3 in the lobby means that a film was picked. The first run only takes over its name and
    // changes the step; the second one opens the film.
    fakes.Close(3);
    UI::ScreenSession().filmToPlay = "dogfight.trk";
    RunCurrentStep();
    EXPECT_EQ(currentStep, &StepOpenFilm);
    EXPECT_EQ(FilmName(), "dogfight.trk");
    RunCurrentStep();
    const std::string path = FilmFolder() + "dogfight.trk";
    EXPECT_TRUE(fakes.Called("film info:" + path));
    EXPECT_TRUE(fakes.Called("play:" + path)) << ::testing::PrintToString(fakes.calls);
    EXPECT_EQ(currentStep, &FilmStep);
    ASSERT_NE(CurrentProgressBar(), nullptr);
    // 100 ground objects, 40 for the terrain and 9 more make 149.
    EXPECT_EQ(CurrentProgressBar()->Total(), 100 + 10 * 4 + 9);
}

// The same code 3 that opens a film from the lobby leads to a notice here, because the step that
// reads a code decides its meaning.
TEST_F(TransitionsTest, FilmCodeAfterThePilotChooserIsTheFailureNotice) {
    currentStep = &StepEnterLobby;
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("choose pilot"));
    EXPECT_EQ(currentStep, &StepChoosePilot);
    RunCurrentStep();
    EXPECT_EQ(currentStep, &StepChoosePilot) << "waits while the chooser is open";
    fakes.Close(3);
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called(Notice(208)));
    EXPECT_EQ(currentStep, &StepNoticeThenQuit);
}

TEST_F(TransitionsTest, WaitingForTheLobbyDataEndsInTheNoticeAfterTenSeconds) {
    fakes.session = true;
    FirstLobbyEntry() = 0;
    // A nonzero stamp marks a wait in progress. It is 1000 here, so the wait still holds at 11000
    // and ends at 11001.
    LobbyDataWaitStamp() = g_now;
    currentStep = &StepEnterLobby;
    g_now += 10000;
    RunCurrentStep();
    EXPECT_EQ(currentStep, &StepEnterLobby) << "10,000 ms: still waiting";
    EXPECT_FALSE(fakes.Called(Notice(208)));
    g_now += 1;
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called(Notice(208)));
    // Once the data came, the lobby opens on its arenas tab.
    fakes.Close(0);
    LobbyDataWaitStamp() = 0;
    currentStep = &StepEnterLobby;
    // Cleared so that the 1 checked below must have been set by this run.
    UI::ScreenSession().arenaListRequestPending = 0;
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("lobby 1"));
    // Back in the lobby, its arenas tab asks for the list again.
    EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 1);
    EXPECT_EQ(currentStep, &StepLobby);
}

// The quick start's rule replayed on the same random table: a side, then up
// to ten planes, until a plane of that side is allowed.
std::pair<int, int> ExpectedQuickStart(int planes, int allowedPlane, int allowedSide) {
    // Ends only when the wanted pair is drawn, so the plane must lie from 0 to planes - 1 and the
    // side from 0 to 4. A round takes one number for the side and up to ten for planes; the order
    // of the draws matters, since each one moves the shared table on.
    for (;;) {
        const int side = static_cast<int>(GAME::TABLE_RANDOM::Next() % 5);
        for (int i = 0; i < 10; ++i) {
            const int plane =
                static_cast<int>(GAME::TABLE_RANDOM::Next() % static_cast<std::uint32_t>(planes));
            if (plane == allowedPlane && side == allowedSide)
                return {plane, side};
        }
    }
}

TEST_F(TransitionsTest, QuickStartDrawsANewSideAfterTenRefusedPlanes) {
    GAME_TESTING::FAKE_PLANE_TYPES& t = APP_TEST::Planes();
    t.planeTypeCount = [] { return 6; };
    // Six types over five countries: type 3 belongs to country 3, which matches the one pair
    // allowed below.
    t.planeTypeCountry = [](int type) { return type % 5; };
    APP_TEST::Definitions().allowsPlane = [](int plane, int side) { return plane == 3 && side == 3; };
    for (std::uint32_t seed : {1u, 77u, 4242u}) {
        GAME::TABLE_RANDOM::Seed(seed);
        const std::pair<int, int> expected = ExpectedQuickStart(6, 3, 3);
        // The place in the table after the expected draws. The table is then seeded again with the
        // same value, so the real choice must stop at this same place; one draw more or less would
        // show up even if plane and side were right.
        const int position = GAME::TABLE_RANDOM::Position();
        const std::uint32_t word = GAME::TABLE_RANDOM::Word(position);
        GAME::TABLE_RANDOM::Seed(seed);
        ASSERT_TRUE(ChooseQuickStartPlane());
        EXPECT_EQ(ChosenPlane(), expected.first);
        EXPECT_EQ(ChosenSide(), expected.second);
        EXPECT_EQ(GAME::TABLE_RANDOM::Position(), position) << "as many draws as the rule makes";
        EXPECT_EQ(GAME::TABLE_RANDOM::Word(position), word);
        // The choice is also stored with the pilot, whose planes are indexed by side.
        EXPECT_EQ(fakes.pilot.side, 3);
        EXPECT_EQ(fakes.pilot.planes[3], 3);
    }
}

TEST_F(TransitionsTest, QuickStartWithNoAllowedPlaneOpensTheArenaMap) {
    GAME_TESTING::FAKE_PLANE_TYPES& t = APP_TEST::Planes();
    t.planeTypeCount = [] { return 6; };
    t.planeTypeCountry = [](int type) { return type % 5; };
    // With every pair refused, the choice must give up instead of drawing forever; the plane stays
    // at -1 and the player gets the arena map to choose from.
    APP_TEST::Definitions().allowsPlane = [](int, int) { return false; };
    fakes.session = true;
    StartOptions().quickStart = 1;
    currentStep = &StepLobby;
    fakes.Close(0);
    RunCurrentStep();
    EXPECT_EQ(ChosenPlane(), -1);
    EXPECT_TRUE(fakes.Called("arena map"));
    EXPECT_EQ(currentStep, &StepArena);
    EXPECT_TRUE(fakes.Called("load world 7"));
    // Entering the arena sends 65 and 77 here, whether in one message or two.
    EXPECT_EQ(fakes.sent, (std::vector<std::uint8_t>{65, 77}));
}

TEST_F(TransitionsTest, LeavingTheArenaWithoutAnnouncementOpensNoResetBox) {
    currentStep = &StepLobby;
    fakes.Close(0);
    RunCurrentStep();
    ASSERT_EQ(currentStep, &StepArena);
    ASSERT_NE(UI::ShutDownInfo(), nullptr) << "made at the entry";
    // Code 2 leaves the arena. As no text for a shut-down was set, the notice step must be
    // skipped.
    fakes.Close(2);
    RunCurrentStep();
    EXPECT_NE(currentStep, &StepArenaResetNotice);
    // Looks at the beginning of each entry, so a reset box would be caught whatever its text.
    for (const std::string& call : fakes.calls) EXPECT_NE(call.rfind("reset:", 0), 0u) << call;
}

TEST_F(TransitionsTest, AnArenaResetShowsTheNoticeBeforeTheLobbyAndTheFilmsAfterIt) {
    // Setting this text is what makes leaving the arena count as a reset.
    UI::ShutDownInfoForArena().text = "The arena is being reset";
    fakes.films = 2;
    // The last number of each record is the one that reaches the dialog as start, 5 and 70 here.
    fakes.filmList = {{"one", "F/one.Vex", 1, 5}, {"two", "F/two.Vex", 0, 70}};
    currentStep = &StepArena;
    fakes.Close(2);
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("unload world"));
    EXPECT_TRUE(fakes.Called("delete definition"));
    EXPECT_EQ(currentStep, &StepArenaResetNotice);
    // Run with the box still open: the step must wait, and the films dialog must not be opened on
    // top of it.
    RunCurrentStep();
    EXPECT_FALSE(fakes.Called("save films")) << "the reset notice is still open";
    fakes.Close(0);
    RunCurrentStep();
    EXPECT_EQ(currentStep, &StepResumeAfterDialogs);
    // resumeStep keeps the step to go on with while dialogs are open; it is emptied once it has
    // been taken.
    EXPECT_EQ(resumeStep, &StepEnterGame);
    EXPECT_LT(fakes.Index("reset:The arena is being reset"), fakes.Index("save films"));
    // The dialog gets the recorded films in order and the film folder.
    ASSERT_EQ(fakes.shownFilms.size(), 2u);
    EXPECT_EQ(fakes.shownFilms[0].name, "one");
    EXPECT_EQ(fakes.shownFilms[0].path, "F/one.Vex");
    EXPECT_EQ(fakes.shownFilms[0].start, 5);
    EXPECT_EQ(fakes.shownFilms[1].name, "two");
    EXPECT_EQ(fakes.shownFilms[1].start, 70);
    EXPECT_EQ(fakes.shownFolder, FilmFolder());
    fakes.Close(0);
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("clear films"));
    EXPECT_EQ(resumeStep, nullptr);
    // The resumed step ran at once: no plane, so on to the lobby.
    EXPECT_EQ(currentStep, &StepEnterLobby);
}

TEST_F(TransitionsTest, EnteringTheGameReleasesHeldKeys) {
    // Held down before the step runs, so a key pressed in a menu is shown not to carry over into
    // the game.
    GAME::KEYBOARD::KeyDown(30);
    currentStep = &StepEnterGame;
    RunCurrentStep();
    EXPECT_FALSE(GAME::KEYBOARD::IsKeyDown(30));
}

TEST_F(TransitionsTest, AnArenaShutDownTellsTheLobbyAndPausesThroughTheClock) {
    fakes.session = true;
    currentStep = &StepArena;
    // Code 1211 is the shut-down case, unlike the plain leave with code 2 above.
    fakes.Close(1211);
    const std::uint32_t before = g_now;
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("code 64"));
    EXPECT_TRUE(fakes.Called("arena list"));
    EXPECT_EQ(g_sleeps, (std::vector<std::uint32_t>{500}));
    // The stamp is taken before the pause: it stays at 1000 while the sleep of 500 moves the clock
    // to 1500.
    EXPECT_EQ(LobbyDataWaitStamp(), before);
    EXPECT_EQ(currentStep, &StepEnterGame);
    // The lobby's initial data (its squadrons) ends the wait.
    NET::EVENT_TAKE_SQUADRONS squadrons;
    // The event alone clears the stamp; no step has to run in between.
    GAME::RECEIVER<NET::EVENT_TAKE_SQUADRONS>::Send(squadrons);
    EXPECT_EQ(LobbyDataWaitStamp(), 0u);
}

TEST_F(TransitionsTest, TheAiHostWithExitAfterWinEndsAfterItsFirstFlight) {
    StartOptions().aiHost = StartOptions().aiHost2 = 1;
    StartOptions().exitAfterGame = 1;
    currentStep = &MissionStep;
    AfterFlight();
    EXPECT_TRUE(fakes.Called("leave"));
    // The step is unchanged, so the flight ended by leaving the program and not by moving on to
    // another screen.
    EXPECT_EQ(currentStep, &MissionStep);
}

TEST_F(TransitionsTest, AfterAFlightTheArenaGoesOnWithTheHqScreen) {
    // Set to a real plane, so that the -1 after the flight shows the choice being dropped.
    ChosenPlane() = 4;
    AfterFlight();
    EXPECT_EQ(ChosenPlane(), -1);
    EXPECT_TRUE(fakes.Called("plane hq"));
    EXPECT_EQ(currentStep, &StepArena);
    // The AI host's game ended: the pause between games, then the next definition.
    fakes.calls.clear();
    fakes.Close(0);
    StartOptions().aiHost = 1;
    // On an AI host, an ended arena leads to the pause instead of the HQ screen.
    fakes.arenaEnded = true;
    AfterFlight();
    EXPECT_EQ(currentStep, &StepPauseBetweenGames);
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called(std::string("pause:") + GAME::GameText(183) + " 90000"));
    // The pause lasts 90000 ms and ends on reaching that number, while the wait for lobby data
    // ends only after passing its limit. At 89999 it still holds; one more millisecond ends it and
    // returns the timer to 0.
    g_now += 89999;
    RunCurrentStep();
    EXPECT_EQ(currentStep, &StepPauseBetweenGames);
    g_now += 1;
    RunCurrentStep();
    EXPECT_EQ(currentStep, &StepLoadGameDefinitions);
    EXPECT_EQ(PauseTimer(), 0u);
}

TEST_F(TransitionsTest, ASecondFlightOnTheSameTerrainRestartsTheMission) {
    currentStep = &StepStartMission;
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("make mission"));
    ASSERT_NE(CurrentProgressBar(), nullptr);
    // 61 fixed steps, 100 ground objects and 40 for the terrain make 201.
    EXPECT_EQ(CurrentProgressBar()->Total(), 61 + 100 + 40);
    EXPECT_EQ(currentStep, &MissionStep);
    fakes.calls.clear();
    currentStep = &StepStartMission;
    RunCurrentStep();
    // Compares the whole list, so a second making of the mission or a loading of the world would
    // fail too. The restart needs far less work, hence the bar of 15.
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"restart mission"}));
    EXPECT_EQ(CurrentProgressBar()->Total(), 15);
    // Another terrain: the mission is made anew.
    fakes.calls.clear();
    // The mission still reports terrain 7, so the two no longer match and a restart is not
    // possible; the old mission has to go before the new one is made.
    fakes.terrain = 8;
    currentStep = &StepStartMission;
    RunCurrentStep();
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"destroy mission", "make mission"}));
}

TEST_F(TransitionsTest, AFlyCodeTakesThePilotsPlaneForItsSide) {
    fakes.session = true;
    fakes.pilot.side = 2;
    // Stored under the pilot's side, 2. Reading another entry of planes would not give 9.
    fakes.pilot.planes[2] = 9;
    currentStep = &StepArena;
    fakes.Close(0);
    RunCurrentStep();
    EXPECT_EQ(ChosenPlane(), 9);
    EXPECT_EQ(ChosenSide(), 2);
    EXPECT_EQ(currentStep, &StepStartMission);
    // The fly code sends 77 alone; the 65 seen when the arena is entered is absent.
    EXPECT_EQ(fakes.sent, (std::vector<std::uint8_t>{77}));
}

TEST_F(TransitionsTest, UnplayableAndUnsafeFilmNamesShowTheNotice) {
    struct CASE {
        const char* name;
        std::array<std::uint8_t, 96> info;
        // Tells whether the film's header should be read at all. Names with a path part, a drive
        // or a leading exclamation mark, and the empty name, are turned down before that; the
        // first three cases fail only on what the header holds.
        bool asked;
    };
    const CASE cases[] = {
        {"old.trk", FilmHeader(41), true},  // terrain out of range
        {"none.trk", FilmHeader(6), true},  // terrain without a description
        {"plain.trk", {}, true},            // no film header
        {"../etc/passwd", FilmHeader(5), false},
        {"sub\\x.trk", FilmHeader(5), false},
        {"C:x.trk", FilmHeader(5), false},
        {"!x.trk", FilmHeader(5), false},
        {"", FilmHeader(5), false},
    };
    for (const CASE& c : cases) {
        // Cleared in each round, since a notice or films tab from an earlier case would otherwise
        // satisfy the checks.
        fakes.calls.clear();
        fakes.Close(0);
        FilmName() = c.name;
        fakes.info = c.info;
        currentStep = &StepOpenFilm;
        RunCurrentStep();
        const std::string path = FilmFolder() + c.name;
        EXPECT_EQ(fakes.Called("film info:" + path), c.asked) << c.name;
        // Both kinds of refusal give the same notice: text 237 with the full path filled in, then
        // text 238.
        EXPECT_TRUE(fakes.Called(std::string("notice:") + GAME::FillGameText(237, {path.c_str()}).c_str() +
                                 "|" + GAME::GameText(238)))
            << c.name;
        EXPECT_EQ(currentStep, &StepFilmNotice);
        // Closing the notice goes back to the films tab.
        fakes.Close(0);
        UI::ScreenSession().arenaListRequestPending = 0;
        RunCurrentStep();
        EXPECT_TRUE(fakes.Called("films tab"));
        EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 1) << c.name;
        EXPECT_EQ(currentStep, &StepLobby);
    }
    // A film of the command line ends the program instead.
    StartOptions().hasFilm = true;
    fakes.Close(0);
    FilmName() = "x/y";
    currentStep = &StepOpenFilm;
    RunCurrentStep();
    fakes.Close(0);
    RunCurrentStep();
    EXPECT_TRUE(fakes.Called("leave"));
}

TEST_F(TransitionsTest, AFilmThePlayerRefusesShowsTheNotice) {
    FilmName() = "broken.trk";
    fakes.info = FilmHeader(5);
    // The header is good and the terrain exists, so the refusal comes from the player itself,
    // after the film was handed to it.
    fakes.filmAccepted = false;
    currentStep = &StepOpenFilm;
    RunCurrentStep();
    const std::string path = FilmFolder() + "broken.trk";
    EXPECT_TRUE(fakes.Called("play:" + path));
    EXPECT_TRUE(fakes.Called(std::string("notice:") + GAME::FillGameText(237, {path.c_str()}).c_str() + "|" +
                             GAME::GameText(238)));
    EXPECT_EQ(currentStep, &StepFilmNotice);
    // No progress bar may stay behind when playback does not start.
    EXPECT_EQ(CurrentProgressBar(), nullptr);
}

// Needs no fixture, because the check works on bytes in memory alone.
TEST(FilmHeader, TheSignatureFollowsTheFirstByte) {
    using FILM::IsFilmHeader;
    const std::array<std::uint8_t, 96> info = FilmHeader(5);
    EXPECT_TRUE(IsFilmHeader(info.data(), info.size()));
    // 18 bytes are the least that will do: the signature ends at byte 15 and the version follows
    // from byte 16.
    EXPECT_TRUE(IsFilmHeader(info.data(), 18));
    EXPECT_FALSE(IsFilmHeader(info.data(), 17)) << "no room for the version";
    // Moved on by one, the signature sits at byte 0 and must not be recognised, although all of
    // its characters are there.
    EXPECT_FALSE(IsFilmHeader(info.data() + 1, 95));
    EXPECT_FALSE(IsFilmHeader(nullptr, 96));
}

}  // namespace
