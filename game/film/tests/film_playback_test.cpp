#include "film/player/film_playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/interfaces.h"
#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "controls/testing/fake_flight_commands.h"
#include "film/player/film_key_table.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "hud/chat_log.h"
#include "mission/testing/fake_mission_runtime.h"
#include "net/testing/fake_network_client.h"
#include "prefs/game_config.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

class FilmPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        GAME::Install<FILM_REPLAY>(replay);
        GAME::Install<FILM_HOST>(host);
        // The film's chat log stamps its lines by the game clock.
        GAME::Install<MISSION_RUNTIME>(mission);
        GAME::Install<NETWORK_CLIENT>(network);
    }
    void TearDown() override {
        GAME::Remove<NETWORK_CLIENT>();
        GAME::Remove<MISSION_RUNTIME>();
        GAME::Remove<FILM_HOST>();
        GAME::Remove<FILM_REPLAY>();
    }

    TESTING::SCRATCH_FOLDER folder{"film-playback"};
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM_TESTING::FAKE_FILM_HOST host;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
};

TEST_F(FilmPlaybackTest, PlaysByRealTimeAndEndsAtTheFilmsEnd) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 6).empty());
    const std::string path = folder.Path() + "/simple.Vex";
    FILM::FILM_PLAYBACK player;
    std::array<std::uint8_t, 96> info{};
    ASSERT_TRUE(player.LoadFilmInfo(path.c_str(), info));
    EXPECT_TRUE(FILM::IsFilmHeader(info.data(), info.size()));
    EXPECT_EQ(info[22], 3);
    EXPECT_EQ(player.FilmStep(), nullptr) << "no step without a film";

    host.now = 5000;
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    EXPECT_TRUE(player.Exists());
    // The world header loads the world of the film header's terrain.
    EXPECT_EQ(replay.calls, (std::vector<std::string>{"clock 0 2208988800 0", "world", "load world 3",
                                                      "in plane 1 -1", "started"}));
    FILM_PLAYER::STEP step = player.FilmStep();
    ASSERT_NE(step, nullptr);
    host.now = 5039;
    step();
    EXPECT_EQ(player.Playing()->FilmTime(), 0);
    host.now = 5080;
    step();
    EXPECT_EQ(player.Playing()->FilmTime(), 80);
    EXPECT_EQ(host.ended, 0);
    host.now = 5200;
    step();
    EXPECT_EQ(host.ended, 1) << "the film is over";

    // A comment saved with the film.
    FILM::AddFilmComment(*player.Playing(), 0, 1, "");
    EXPECT_EQ(player.Playing()->InsertCount(), 0u) << "an empty comment is nothing";
    FILM::AddFilmComment(*player.Playing(), 0, 1, "nice");
    ASSERT_TRUE(player.SaveEditedFilm((folder.Path() + "/edited.Vex").c_str()));
    EXPECT_EQ(folder.Get("edited.Vex").size(), folder.Get("simple.Vex").size() + 9);

    player.DeletePlayer();
    EXPECT_FALSE(player.Exists());
    EXPECT_EQ(replay.calls.back(), "stopped");
    EXPECT_FALSE(player.SaveEditedFilm((folder.Path() + "/none.Vex").c_str()));
}

TEST_F(FilmPlaybackTest, KeyCommandsDriveTheTransport) {
    // 50 frames: 25 ticks of 40 ms, a text in each.
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 50).empty());
    const std::string path = folder.Path() + "/simple.Vex";
    FILM::FILM_PLAYBACK player;
    EXPECT_FALSE(player.FilmCommand(1)) << "no film, no commands";
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    FILM_PLAYER::STEP step = player.FilmStep();
    const auto at = [&](std::int64_t now) {
        host.now = now;
        step();
        return player.Playing()->FilmTime();
    };
    const auto press = [&](int command) {
        EXPECT_TRUE(player.FilmCommand(command)) << command;
        return player.Playing()->FilmTime();
    };
    EXPECT_EQ(at(200), 200);
    EXPECT_GT(player.Messages().Count(), 0) << "the film's texts are shown";
    press(9);
    EXPECT_EQ(at(400), 200) << "stopped";
    EXPECT_EQ(press(6), 160) << "one tick back";
    EXPECT_EQ(press(5), 200) << "one tick on";
    press(2);
    EXPECT_EQ(at(480), 120) << "reverse";
    press(12);
    EXPECT_EQ(at(520), 160) << "the play toggle plays";
    press(3);
    EXPECT_EQ(at(620), 560) << "fast forward, four times";
    EXPECT_EQ(press(7), 0) << "to the start";
    EXPECT_EQ(at(700), 0);
    EXPECT_EQ(player.Messages().Count(), 0) << "back at the start, no message is left";
    EXPECT_EQ(host.ended, 0);
    // The viewed plane: chosen only while the viewer steers; the film has none.
    press(31);
    press(10);
    press(30);
    EXPECT_EQ(player.Viewed().number, 0);
    // The control panel put away closes every open dialog.
    press(11);
    EXPECT_EQ(host.dialogsClosed, 0);
    press(11);
    EXPECT_EQ(host.dialogsClosed, 1);
    EXPECT_EQ(press(8), 1000) << "to the end";
    press(1);
    at(740);
    EXPECT_EQ(host.ended, 1);
    EXPECT_FALSE(player.FilmCommand(2000));
}

// The viewer steps through the film's planes and parachuters.
TEST_F(FilmPlaybackTest, TheViewedObjectIsAFilmPlaneOrParachuter) {
    const std::string path = folder.Path() + "/jump.Vex";
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(path, 3, 0));
        writer.WriteWorldHeader(FILM::WORLD_VALUES{});
        FILM::PLANE_SAMPLE plane;
        const int planeNumber = writer.WritePlaneBirth(plane);
        FILM::PARACHUTER_SAMPLE parachuter;
        parachuter.ownerName = "jumper";
        const int parachuterNumber = writer.WriteParachuterBirth(parachuter);
        ASSERT_EQ(1, planeNumber);
        ASSERT_EQ(1, parachuterNumber);
        for (int frame = 0; frame < 10; ++frame) writer.NextFrame();
        writer.Finish("");
    }
    FILM::FILM_PLAYBACK player;
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    EXPECT_TRUE(player.FilmCommand(10));  // the viewer steers
    // Each object found is handed to the replay, which moves the view to it.
    const auto pressed = [&](int command) {
        replay.calls.clear();
        EXPECT_TRUE(player.FilmCommand(command));
        return replay.calls;
    };
    using CALLS = std::vector<std::string>;
    EXPECT_EQ(pressed(30), CALLS{"view plane 1"});
    EXPECT_EQ(FILM::VIEWED_KIND::kPlane, player.Viewed().kind);
    EXPECT_EQ(1, player.Viewed().number);
    EXPECT_EQ(pressed(30), CALLS{"view parachuter 1"});
    EXPECT_EQ(FILM::VIEWED_KIND::kParachuter, player.Viewed().kind);
    EXPECT_EQ(1, player.Viewed().number);
    EXPECT_EQ(pressed(30), CALLS{"view plane 1"});
    EXPECT_EQ(FILM::VIEWED_KIND::kPlane, player.Viewed().kind) << "round again";
    EXPECT_EQ(pressed(31), CALLS{"view parachuter 1"}) << "the previous one";
    // Without the own view the key does not move the view.
    EXPECT_TRUE(player.FilmCommand(10));
    EXPECT_EQ(pressed(30), CALLS{});
}

// The film's log has the event list and one chat list when the player's
// log-screen setting is on, else two chat lists.
TEST_F(FilmPlaybackTest, TheFilmsLogTakesItsListsFromTheLogScreenSetting) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 6).empty());
    const std::string path = folder.Path() + "/simple.Vex";
    const int kept = GameConfig().showLog;
    for (const auto& [setting, lists] : {std::pair{0, 3}, std::pair{1, 2}}) {
        GameConfig().showLog = setting;
        FILM::FILM_PLAYBACK player;
        ASSERT_TRUE(player.StartPlayback(path.c_str()));
        ASSERT_NE(player.Log(), nullptr);
        EXPECT_EQ(player.Log()->Mode(), lists) << setting;
    }
    GameConfig().showLog = kept;
}

// The heading overlay answers only in the outside view the viewer sees:
// the film's recorded mode, or the viewer's own choice.
TEST_F(FilmPlaybackTest, TheHeadingKeyReadsTheViewModeTheViewerSees) {
    const std::string path = folder.Path() + "/cockpit.Vex";
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(path, 3, 0));
        writer.WriteWorldHeader(FILM::WORLD_VALUES{});
        writer.WriteViewMode(2, 1);
        for (int frame = 0; frame < 10; ++frame) writer.NextFrame();
        writer.Finish("");
    }
    FILM::FILM_PLAYBACK player;
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    const bool heading = player.Commands()->State().heading;
    EXPECT_TRUE(player.FilmCommand(460));
    EXPECT_EQ(player.Commands()->State().heading, heading) << "the recorded cockpit view";
    EXPECT_TRUE(player.FilmCommand(10));
    EXPECT_TRUE(player.FilmCommand(51));
    EXPECT_TRUE(player.FilmCommand(460));
    EXPECT_NE(player.Commands()->State().heading, heading) << "the viewer's own outside view";
}

// The film's texts fill its chat log and go again played backwards; the
// game commands are the flight keys' own and the map view releases the
// renderer's backlog at most once in five minutes.
TEST_F(FilmPlaybackTest, ChatLogAndTheFlightsOwnCommands) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 10).empty());
    GAME_TESTING::FAKE_FLIGHT_COMMANDS flight;
    std::vector<int> commands;
    int unloads = 0;
    flight.runCommand = [&](int command, int) { commands.push_back(command); };
    flight.takeMapRequest = [] { return true; };
    flight.unloadRenderBacklog = [&] { ++unloads; };
    GAME::Install<FLIGHT_COMMANDS>(flight);
    // The log's columns take their width from the screen.
    const int width = std::exchange(ScreenLayout().width, 800);
    {
        FILM::FILM_PLAYBACK player;
        ASSERT_TRUE(player.StartPlayback((folder.Path() + "/simple.Vex").c_str()));
        ASSERT_NE(player.Log(), nullptr);
        player.Transport(9);
        EXPECT_EQ(5, player.Log()->Ring(0).Count());
        EXPECT_STREQ("8", player.Log()->Ring(0).Line(0));
        player.Transport(8);
        EXPECT_EQ(0, player.Log()->Ring(0).Count());

        player.Playing()->Scene().SetOwnView(true);
        replay.calls.clear();
        EXPECT_TRUE(player.FilmCommand(302));
        EXPECT_TRUE(player.FilmCommand(480));
        EXPECT_EQ((std::vector<int>{302}), commands);
        EXPECT_EQ((std::vector<std::string>{"steer 0.05 0 0"}), replay.calls) << "the viewer's camera turns";
        // A held analogue command runs once a frame until its key goes up.
        std::int32_t* held = nullptr;
        for (const GAME::KEY_COMMAND* c = FILM::FilmKeyCommands(); c->id >= 0; ++c)
            if (c->id == 484)
                held = c->state;
        ASSERT_NE(held, nullptr);
        player.Transport(1);
        replay.calls.clear();
        *held = 1;
        player.StepFilm();
        player.StepFilm();
        *held = 0;
        player.StepFilm();
        EXPECT_EQ(std::count(replay.calls.begin(), replay.calls.end(), "steer 0 0.05 0"), 2);
        host.now = 1000;
        player.FilmCommand(402);  // the map view: the backlog goes
        player.FilmCommand(402);
        host.now = 200000;
        player.FilmCommand(402);  // within five minutes: it stays
        EXPECT_EQ(1, unloads);
        player.StopPlayback();
        EXPECT_EQ(nullptr, player.Log());
    }
    ScreenLayout().width = width;
    GAME::Remove<FLIGHT_COMMANDS>();
}

TEST_F(FilmPlaybackTest, RefusesWhatIsNoFilm) {
    const std::string film = FILM_TEST::SimpleFilm(folder, 4);
    std::string oldVersion = film;
    oldVersion[16 + 16] = 7;
    struct CASE {
        const char* what;
        std::string bytes;
    };
    const CASE cases[] = {
        {"missing", ""},
        {"cut in the header", film.substr(0, 60)},
        {"version 7", oldVersion},
        {"not a stream", "hello"},
    };
    for (const CASE& c : cases) {
        const std::string path = folder.Path() + "/bad.Vex";
        if (*c.what != 'm')
            folder.Put("bad.Vex", c.bytes);
        FILM::FILM_PLAYBACK player;
        EXPECT_FALSE(player.StartPlayback(path.c_str())) << c.what;
        EXPECT_FALSE(player.Exists()) << c.what;
        EXPECT_EQ(player.FilmStep(), nullptr) << c.what;
    }
    EXPECT_TRUE(replay.calls.empty());
}

}  // namespace

namespace {

void TapKeys(std::initializer_list<int> keys) {
    for (int key : keys) GAME::KEYBOARD::QueueKey(key, 1);
    GAME::KEYBOARD::DispatchQueuedKeys();
    for (int key : keys) GAME::KEYBOARD::QueueKey(key, 0);
    GAME::KEYBOARD::DispatchQueuedKeys();
}

}  // namespace

// The film key layout is bound while a film plays: the transport on its
// own keys, the help window on the flight's key; nothing once it stops.
TEST_F(FilmPlaybackTest, TheFilmKeysDriveThePlayerWhileAFilmPlays) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 50).empty());
    GAME::KEYBOARD::Reset();
    FILM::FILM_PLAYBACK player;
    GAME::Install<FILM_PLAYER>(player);
    ASSERT_TRUE(player.StartPlayback((folder.Path() + "/simple.Vex").c_str()));
    EXPECT_EQ(FILM::FilmKeyDefs()[0].chords.Count(), 1) << "the help pages name the key of play";
    using namespace GAME::KEYS;
    TapKeys({END});
    EXPECT_TRUE(player.Playing()->AtEnd());
    TapKeys({HOME});
    EXPECT_EQ(player.Playing()->FilmTime(), 0);
    TapKeys({RIGHT});
    EXPECT_EQ(player.Playing()->FilmTime(), 40);
    TapKeys({CTRL, F1});
    EXPECT_EQ(player.Commands()->State().cameraType, FILM::kHelpCamera);
    TapKeys({CTRL, F1});
    EXPECT_EQ(player.Commands()->State().cameraType, FILM::kDefaultCamera);
    // The map view binds the flight's map keys over the film's while shown.
    const int filmBindings = GAME::KEYBOARD::AllBindings().Count();
    TapKeys({M});
    EXPECT_EQ(player.Commands()->State().cameraType, FILM::kMapCamera);
    EXPECT_GT(GAME::KEYBOARD::AllBindings().Count(), filmBindings);
    TapKeys({M});
    EXPECT_EQ(player.Commands()->State().cameraType, FILM::kDefaultCamera);
    EXPECT_EQ(GAME::KEYBOARD::AllBindings().Count(), filmBindings);
    TapKeys({M});
    player.StopPlayback();
    EXPECT_EQ(GAME::KEYBOARD::AllBindings().Count(), 0) << "no film key stays bound";
    EXPECT_EQ(FILM::FilmKeyDefs()[0].chords.Count(), 0);
    GAME::Remove<FILM_PLAYER>();
    GAME::KEYBOARD::Reset();
}

// Every film command has a key of its own chord; the shared ones are the
// flight's.
TEST(FilmKeyLayout, EveryFilmCommandHasAChordOfItsOwn) {
    std::map<std::uint32_t, int> chords;
    std::set<int> bound;
    for (const GAME::KEYBOARD_LAYOUT::KEY_RECORD* r = FILM::FilmDefaultLayout(); r->command >= 0; ++r) {
        const std::uint32_t chord = GAME::KEY_BINDING::SortKeys(GAME::KEY_BINDING::PackKeys(r->keys));
        EXPECT_TRUE(chords.emplace(chord, r->command).second) << "one chord, two commands: " << r->command;
        bound.insert(r->command);
    }
    for (const GAME::KEY_COMMAND* c = FILM::FilmKeyCommands(); c->id >= 0; ++c)
        if (c->handler != nullptr) {
            EXPECT_TRUE(bound.count(c->id)) << "no key for " << c->id;
        }
    EXPECT_EQ(GAME::FindChordOfCommand(FILM::FilmDefaultLayout(), 402),
              GAME::FindChordOfCommand(GAME::FlightDefaultLayout(), 402));
}

// A viewer's comment is inserted, shown, logged among the events, and on
// list 1 becomes the caption; deleting it takes the caption away.
TEST_F(FilmPlaybackTest, AViewersCommentIsShownLoggedAndOnListOneCaptioned) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 10).empty());
    const int width = std::exchange(ScreenLayout().width, 800);
    {
        FILM::FILM_PLAYBACK player;
        player.AddComment(0, 1, "no film");
        ASSERT_TRUE(player.StartPlayback((folder.Path() + "/simple.Vex").c_str()));
        player.Transport(9);
        const int shown = player.Messages().Count();
        const int logged = player.Log()->Ring(0).Count();
        player.AddComment(0, 0, "");
        EXPECT_EQ(player.Playing()->InsertCount(), 0u);
        player.AddComment(0, 0, "plain");
        EXPECT_EQ(player.Caption().text, "") << "list 0 makes no caption";
        player.AddComment(3, 1, "look");
        EXPECT_EQ(player.Playing()->InsertCount(), 2u);
        EXPECT_EQ(player.Messages().Count(), shown + 2);
        EXPECT_EQ(player.Log()->Ring(0).Count(), logged + 2);
        EXPECT_STREQ(player.Log()->Ring(0).Line(0), "look");
        EXPECT_EQ(player.Caption().text, "look");
        EXPECT_EQ(player.Caption().colour, 3);
        EXPECT_EQ(player.Caption().filmTime, player.Playing()->FilmTime());
        // The comment just added lies at the play position; deleting it
        // takes its caption too.
        EXPECT_TRUE(player.IsCommentAtPlayPosition());
        player.DeleteComment();
        EXPECT_EQ(player.Playing()->InsertCount(), 1u);
        EXPECT_EQ(player.Caption().text, "");
        EXPECT_FALSE(player.IsCommentAtPlayPosition());
        player.StopPlayback();
        EXPECT_EQ(player.Caption().text, "");
        EXPECT_FALSE(player.IsCommentAtPlayPosition()) << "no film";
        player.DeleteComment();
    }
    ScreenLayout().width = width;
}

// A screen change lays the film's log out again with its lines, and the
// message log view's keys act on the new one.
TEST_F(FilmPlaybackTest, AScreenChangeLaysTheLogOutAgainKeepingItsLines) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 10).empty());
    const int width = std::exchange(ScreenLayout().width, 800);
    {
        FILM::FILM_PLAYBACK player;
        player.ScreenChanged();  // no film: nothing
        ASSERT_TRUE(player.StartPlayback((folder.Path() + "/simple.Vex").c_str()));
        player.Transport(9);
        const CHAT_LOG* before = player.Log();
        const int lines = player.Log()->Ring(0).Count();
        ScreenLayout().width = 1024;
        player.ScreenChanged();
        ASSERT_NE(player.Log(), nullptr);
        EXPECT_NE(player.Log(), before);
        EXPECT_EQ(player.Log()->Ring(0).Count(), lines);
        EXPECT_EQ(FILM::FilmKeyDefs()[0].chords.Count(), 1) << "the film's keys are linked again";
        EXPECT_TRUE(player.FilmCommand(403));
        player.Log()->Ring(0).scroll = 0;
        EXPECT_TRUE(player.FilmCommand(1022));
        EXPECT_EQ(player.Log()->Ring(0).scroll, lines) << "the view scrolls the new log";
    }
    ScreenLayout().width = width;
}

// The film menu's screen switch and log reload: the camera types as their
// keys set them, nothing without a film; the log rebuilt only when the
// log-screen setting asks for other lists, its lines carried.
TEST_F(FilmPlaybackTest, TheMenusScreenSwitchAndLogReload) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 10).empty());
    const int kept = GameConfig().showLog;
    GameConfig().showLog = 0;
    {
        FILM::FILM_PLAYBACK player;
        EXPECT_FALSE(player.SetFilmScreenMode(5, true)) << "no film";
        player.ReloadFilmCockpitModel();
        ASSERT_TRUE(player.StartPlayback((folder.Path() + "/simple.Vex").c_str()));
        player.Transport(9);
        EXPECT_EQ(player.FilmScreenMode(), FILM::kDefaultCamera);
        EXPECT_TRUE(player.SetFilmScreenMode(FILM::kLogCamera, true));
        EXPECT_EQ(player.FilmScreenMode(), FILM::kLogCamera);
        EXPECT_EQ(player.Commands()->State().cameraType, FILM::kLogCamera);
        EXPECT_TRUE(player.SetFilmScreenMode(FILM::kDefaultCamera, true));
        EXPECT_EQ(player.FilmScreenMode(), FILM::kDefaultCamera);

        const CHAT_LOG* before = player.Log();
        const int lines = player.Log()->Ring(0).Count();
        player.ReloadFilmCockpitModel();
        EXPECT_EQ(player.Log(), before) << "the lists asked for already";
        GameConfig().showLog = 1;
        player.ReloadFilmCockpitModel();
        ASSERT_NE(player.Log(), nullptr);
        EXPECT_EQ(player.Log()->Mode(), 2);
        EXPECT_EQ(player.Log()->Ring(0).Count(), lines);
    }
    GameConfig().showLog = kept;
}

// The exit key leaves the playback once; the help page and the status line
// stay for the next film.
TEST_F(FilmPlaybackTest, TheExitKeyLeavesAndThePagesSettingsStayForTheNextFilm) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 50).empty());
    const std::string path = folder.Path() + "/simple.Vex";
    FILM::FILM_PLAYBACK player;
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    EXPECT_TRUE(player.FilmCommand(100));
    player.StepFilm();
    player.StepFilm();
    EXPECT_EQ(host.ended, 1);
    player.Commands()->State().helpPage = 2;
    player.Commands()->State().statusLine = false;
    // The overlay settings (the preferences record has no place for them).
    player.Commands()->State().infoLevel = 2;
    player.Commands()->State().heading = true;
    player.Commands()->State().messageLines = 3;
    player.StopPlayback();
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    const FILM::FILM_PLAYER_STATE& state = player.Commands()->State();
    EXPECT_EQ(state.helpPage, 2);
    EXPECT_FALSE(state.statusLine);
    EXPECT_EQ(state.infoLevel, 2);
    EXPECT_TRUE(state.heading);
    EXPECT_EQ(state.messageLines, 3);
    EXPECT_FALSE(state.exitRequest);
    player.Commands()->State().infoLevel = 0;
    player.StopPlayback();
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    EXPECT_EQ(player.Commands()->State().infoLevel, 1) << "a level other than 2 starts as 1";
}

// The control panel key: the next step opens the panel, which goes with
// the playback; the next film starts without it.
TEST_F(FilmPlaybackTest, TheControlPanelOpensAfterItsKeyAndGoesWithThePlayback) {
    ASSERT_FALSE(FILM_TEST::SimpleFilm(folder, 50).empty());
    const std::string path = folder.Path() + "/simple.Vex";
    FILM::FILM_PLAYBACK player;
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    EXPECT_TRUE(player.FilmCommand(11));
    EXPECT_FALSE(host.panelOpen) << "opened by the step";
    player.StepFilm();
    EXPECT_TRUE(host.panelOpen);
    player.StepFilm();
    EXPECT_EQ(host.panelsOpened, 1);
    player.StopPlayback();
    EXPECT_FALSE(host.panelOpen);
    ASSERT_TRUE(player.StartPlayback(path.c_str()));
    EXPECT_FALSE(player.Commands()->State().panel);
    player.StepFilm();
    EXPECT_EQ(host.panelsOpened, 1);
}
