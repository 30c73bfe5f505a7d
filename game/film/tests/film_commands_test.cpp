/*
 * Drives the film player's numbered commands and compares the calls that reach a fake control,
 * plus the state and messages they leave behind. Numbers go in directly through Press or, in the
 * key tests at the end, through the rows of the film key table, whose handlers reach the same
 * command object by way of an installed fake player. State carries over from one press to the next
 * within a test, so the order of presses matters. Opening the control panel takes two parts: a
 * command sets a flag, and a separate per-frame update acts on it.
 */
#include "film/player/film_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "controls/key_def.h"
#include "film/player/film_key_table.h"
#include "film/player/film_screen_messages.h"
#include "film/reader/film_scene_records.h"
#include "film/testing/fake_film_control.h"
#include "film/testing/fake_film_player.h"
#include "film/testing/fake_film_replay.h"

namespace {

using CALLS = std::vector<std::string>;

class FilmCommandsTest : public ::testing::Test {
protected:
    // Clears the log first, so the result holds the calls of these commands alone. A command that
    // returns false fails the test, but the rest still run.
    CALLS Press(std::initializer_list<int> commands) {
        control_.calls.clear();
        for (const int command : commands) EXPECT_TRUE(commands_.Execute(command)) << command;
        return control_.calls;
    }

    FILM_TESTING::RECORDING_REPLAY replay_;
    FILM::SCENE_RECORDS scene_{replay_, nullptr};
    FILM::FILM_SCREEN_MESSAGE_MANAGER messages_;
    FILM_TESTING::RECORDING_FILM_CONTROL control_;
    // Takes the members above in its constructor, so it has to stay declared after them.
    FILM::FILM_COMMANDS commands_{control_, scene_, messages_};
};

TEST_F(FilmCommandsTest, TransportCommands) {
    struct CASE {
        int command, code;
    };
    for (const CASE c : {CASE{1, 2}, {2, 3}, {3, 6}, {4, 7}, {5, 4}, {6, 5}, {7, 8}, {8, 9}, {9, 1}})
        EXPECT_EQ(Press({c.command}), CALLS{"transport " + std::to_string(c.code)}) << c.command;
}

TEST_F(FilmCommandsTest, PlayToggleAlternatesAndAnyTransportClearsIt) {
    EXPECT_EQ(Press({12, 12}), (CALLS{"transport 2", "transport 1"}));
    // The 9 in between stops the film and clears the toggle; were it left on, the third press
    // would send 1 instead of 2.
    EXPECT_EQ(Press({12, 9, 12}), (CALLS{"transport 2", "transport 1", "transport 2"}));
    // The control panel's stop clears it as the key does.
    commands_.DoTransportCommand(1);
    EXPECT_EQ(Press({12}), CALLS{"transport 2"});
}

TEST_F(FilmCommandsTest, MessageLinesCycleOnlyInTheDefaultCamera) {
    messages_.Show(0, "old");
    // The setting runs 1, 2, 3, 4 and back to 0. One message after the first press, not two, shows
    // that the old one went; at 0 no new text is put up.
    for (const int lines : {1, 2, 3, 4, 0}) {
        Press({307});
        EXPECT_EQ(commands_.State().messageLines, lines);
        EXPECT_EQ(messages_.Count(), lines > 0 ? 1 : 0) << "every message removed, the line text shown";
        if (lines > 0) {
            EXPECT_EQ(messages_.Message(0).text, "text 3");
        }
    }
    Press({402});
    EXPECT_EQ(Press({307}), CALLS{});
    EXPECT_EQ(commands_.State().messageLines, 0);
}

TEST_F(FilmCommandsTest, ViewModesNeedTheOwnView) {
    EXPECT_EQ(Press({52}), CALLS{}) << "own view off, default camera: nothing to reset";
    Press({403});
    EXPECT_EQ(Press({52}), CALLS{"camera 1"});
    Press({402});
    EXPECT_EQ(Press({52}), CALLS{}) << "in the map view nothing happens";
    // The second 402 leaves the map view again, and 10 then turns the own view on, which the mode,
    // target and steering commands below need.
    Press({402});
    Press({10});
    EXPECT_TRUE(scene_.OwnView());
    EXPECT_EQ(Press({51, 52, 55, 56, 57, 58, 53}),
              (CALLS{"mode 1", "mode 2", "mode 7", "mode 8", "mode 9", "mode 10", "mode 16"}));
    EXPECT_EQ(Press({54}), CALLS{"look at target"});
    EXPECT_TRUE(commands_.State().lookAtTarget);
    EXPECT_EQ(Press({480, 481, 482, 483, 484, 485}),
              (CALLS{"steer 0.05 0 0", "steer -0.05 0 0", "steer 0 0 -1", "steer 0 0 1", "steer 0 0.05 0",
                     "steer 0 -0.05 0"}));
    replay_.calls.clear();
    Press({10});
    EXPECT_FALSE(replay_.calls.empty()) << "own view off: the recorded view comes back";
    EXPECT_EQ(Press({480}), CALLS{});
}

TEST_F(FilmCommandsTest, PanelAndMenu) {
    Press({11});
    EXPECT_TRUE(commands_.State().panel);
    EXPECT_EQ(Press({11}), CALLS{"close dialogs"});
    Press({300});
    EXPECT_TRUE(commands_.State().menuRequest);
    EXPECT_EQ(Press({11}), CALLS{}) << "nothing while the menu is asked for";
    EXPECT_FALSE(commands_.State().panel);
}

// The film loop's part: the panel opened once while wanted, the flag
// cleared once it has been closed (by its own button, or with every
// dialog by command 11), none opened while the film menu is asked for, a
// refused panel tried again the next frame, and the panel gone with the
// playback.
TEST_F(FilmCommandsTest, TheControlPanelOpensWhileWantedAndItsCloseClearsTheFlag) {
    auto frame = [this] {
        control_.calls.clear();
        commands_.UpdateControlPanel();
        return control_.calls;
    };
    EXPECT_EQ(frame(), CALLS{}) << "not wanted";
    Press({11});
    EXPECT_EQ(frame(), CALLS{"open panel"});
    EXPECT_EQ(frame(), CALLS{}) << "open: not made again";
    control_.panelOpen = false;  // its close button
    EXPECT_EQ(frame(), CALLS{});
    EXPECT_FALSE(commands_.State().panel);

    Press({11});
    frame();
    EXPECT_EQ(Press({11}), CALLS{"close dialogs"});
    EXPECT_EQ(frame(), CALLS{});
    EXPECT_FALSE(commands_.State().panel);
    EXPECT_FALSE(commands_.State().panelOpened);

    control_.panelRefused = true;
    Press({11});
    EXPECT_EQ(frame(), CALLS{"open panel"});
    EXPECT_EQ(frame(), CALLS{"open panel"}) << "still wanted, still not open";
    control_.panelRefused = false;
    // The request made by 11 survives the menu: no panel opens now, yet the first frame without
    // the menu opens it with no further press.
    commands_.State().menuRequest = true;
    EXPECT_EQ(frame(), CALLS{}) << "not under the film menu's request";
    commands_.State().menuRequest = false;
    EXPECT_EQ(frame(), CALLS{"open panel"});
    control_.calls.clear();
    commands_.CloseControlPanel();
    EXPECT_EQ(control_.calls, CALLS{"close panel"});
    EXPECT_FALSE(commands_.State().panel);
    EXPECT_EQ(frame(), CALLS{});
}

TEST_F(FilmCommandsTest, CameraTypesToggleAndTheBacklogGoesAtMostEveryFiveMinutes) {
    control_.mapMark = true;
    control_.now = 1000;
    EXPECT_EQ(Press({402}), (CALLS{"camera 2 keep", "unload"}));
    EXPECT_EQ(Press({402}), CALLS{"camera 1"});
    control_.mapMark = true;
    control_.now = 301000;
    EXPECT_EQ(Press({402}), CALLS{"camera 2 keep"}) << "300000 ms is not yet more than five minutes";
    Press({402});
    control_.mapMark = true;
    // The last unload was at 1000: 301000 - 1000 = 300000 is not enough, 301001 - 1000 = 300001
    // is. The press at 301000 did not restart the wait, or just 1 ms would have passed here.
    control_.now = 301001;
    EXPECT_EQ(Press({402}), (CALLS{"camera 2 keep", "unload"}));
    EXPECT_EQ(Press({401}), CALLS{"camera 4"});
    // The first 100 just leaves the help camera for the default one; asking to exit takes a second
    // press from there.
    EXPECT_EQ(Press({100}), CALLS{"camera 1"});
    EXPECT_FALSE(commands_.State().exitRequest);
    Press({100});
    EXPECT_TRUE(commands_.State().exitRequest);
}

TEST_F(FilmCommandsTest, HelpPagesStayWithinThoseThatExist) {
    Press({1015});
    EXPECT_EQ(commands_.State().helpPage, 0) << "only in the help window";
    Press({401, 1015, 1015, 1015, 1015});
    EXPECT_EQ(commands_.State().helpPage, 2);
    Press({1014, 1014, 1014});
    EXPECT_EQ(commands_.State().helpPage, 0);
}

TEST_F(FilmCommandsTest, OverlaySwitches) {
    Press({303});
    EXPECT_FALSE(commands_.State().statusLine);
    EXPECT_EQ(Press({305}), CALLS{"save"});
    EXPECT_EQ(commands_.State().infoLevel, 2);
    Press({305});
    EXPECT_EQ(commands_.State().infoLevel, 1);
    control_.viewMode = 2;
    EXPECT_EQ(Press({460}), CALLS{});
    control_.viewMode = 1;
    Press({460});
    EXPECT_TRUE(commands_.State().heading);
    EXPECT_EQ(Press({160, 313, 30, 31}), (CALLS{"game 160", "game 313", "viewed next", "viewed previous"}));
    // An unknown number returns false. Known commands return true even when they do nothing, which
    // is what Press relies on.
    EXPECT_FALSE(commands_.Execute(2000));
}

TEST(FilmMessageLog, ScrollsStayBetweenTheVisibleAndAllLines) {
    for (const int command : {1016, 1017, 1018, 1019, 1022, 1023}) {
        GAME::LINE_RING lines(8, 16);
        for (int i = 0; i < 3; ++i) lines.Add("line");
        lines.visible = 5;
        lines.scroll = 3;
        FILM::ScrollMessageLog(lines, command);
        EXPECT_EQ(lines.scroll, 3) << command;
    }
    struct CASE {
        int command, scroll, expected;
    };
    // With 20 lines and 5 visible the position stays from 5 to 20. 1018 and 1019 move by 4, one
    // less than the visible lines: 10 becomes 14 or 6, while 7 - 4 = 3 is held at 5. 1022 and 1023
    // go straight to the two ends.
    for (const CASE c : {CASE{1016, 10, 11},
                         {1017, 10, 9},
                         {1018, 10, 14},
                         {1019, 10, 6},
                         {1019, 7, 5},
                         {1022, 7, 20},
                         {1023, 12, 5},
                         {1016, 20, 20}}) {
        GAME::LINE_RING lines(8, 16);
        for (int i = 0; i < 20; ++i) lines.Add("line");
        lines.visible = 5;
        lines.scroll = c.scroll;
        FILM::ScrollMessageLog(lines, c.command);
        EXPECT_EQ(lines.scroll, c.expected) << c.command << " from " << c.scroll;
    }
}

}  // namespace

namespace {

// After the help pages were laid out again the page number falls to the
// last page that exists, else 0.
TEST_F(FilmCommandsTest, TheHelpPageFallsToTheLastPageThatExists) {
    struct CASE {
        int page;
        std::set<int> pages;
        int fitted;
    };
    const CASE cases[] = {{7, {0, 1, 2}, 2}, {2, {0, 1, 2}, 2}, {5, {0, 3}, 3}, {4, {}, 0}, {0, {}, 0}};
    for (const CASE& c : cases) {
        control_.helpPages = c.pages;
        // Set directly, since 1015 stops at the last existing page and could not reach a page such
        // as 7.
        commands_.State().helpPage = c.page;
        commands_.FitHelpPage();
        EXPECT_EQ(commands_.State().helpPage, c.fitted) << c.page;
    }
}

}  // namespace

namespace {

// A press of the film key table's row, handed to these commands as the
// film player hands it.
class FilmKeyPressTest : public FilmCommandsTest {
protected:
    // A row's handler is given just the key event, so the player has to be installed for it to
    // find; the player then passes the command on to commands_.
    FilmKeyPressTest() {
        player_.filmCommand = [this](int command) { return commands_.Execute(command); };
        GAME::Install<FILM_PLAYER>(player_);
    }
    // Runs before player_ is destroyed, so the installed interface does not outlive the object it
    // refers to.
    ~FilmKeyPressTest() override { GAME::Remove<FILM_PLAYER>(); }
    CALLS Key(int command) {
        control_.calls.clear();
        // Walks the table up to its end row, which has a negative id. An id that is not in the
        // table fails the check below, and the guard after it then keeps the end row's handler
        // from being called; it also allows for a row with no handler.
        const GAME::KEY_COMMAND* row = FILM::FilmKeyCommands();
        while (row->id >= 0 && row->id != command) ++row;
        EXPECT_EQ(row->id, command);
        if (row->id == command && row->handler != nullptr)
            row->handler(GAME::KEY_EVENT_PRESS);
        return control_.calls;
    }
    GAME_TESTING::FAKE_FILM_PLAYER player_;
};

TEST_F(FilmKeyPressTest, LookAtTargetTurnsTheViewCameraOnlyInTheOwnView) {
    EXPECT_EQ(Key(54), CALLS{}) << "the recorded view steers the camera";
    EXPECT_FALSE(commands_.State().lookAtTarget);
    Key(10);
    EXPECT_EQ(Key(54), CALLS{"look at target"});
    EXPECT_EQ(Key(54), CALLS{"look ahead"});
    EXPECT_EQ(Key(54), CALLS{"look at target"});
}

TEST_F(FilmKeyPressTest, ScreenLockKeyLocksOnlyAfterNoLock) {
    struct CASE {
        int before, after;
        CALLS calls;
    };
    // 500 sets lock 2 when there is none and leaves 1 and 2 as they are, so it does not toggle.
    for (const CASE& c : {CASE{0, 2, {"screen lock 2"}}, CASE{2, 2, {}}, CASE{1, 1, {}}}) {
        control_.screenLock = c.before;
        EXPECT_EQ(Key(500), c.calls) << c.before;
        EXPECT_EQ(control_.screenLock, c.after) << c.before;
        EXPECT_EQ(Key(503), CALLS{}) << "bound, without effect";
        EXPECT_EQ(control_.screenLock, c.after);
    }
}

}  // namespace
