/*
 * Checks the miscellaneous page: how stored values are clamped and shown, and when a change of the
 * log setting opens the arena log. The fixture replaces the mission runtime and the game
 * definitions with fakes and works in a scratch folder, so GameLog.txt can be read back as plain
 * text. A test flips missionRuns to start or end the mission, changes the setting through its
 * combo box and compares the whole file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/testing/scoped_interface.h"
#include "defs/testing/fake_game_definitions.h"
#include "hud/hosts/mission_chat_log.h"
#include "mission/testing/fake_mission_runtime.h"
#include "preferences/tests/pref_fixture.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "world/world_queries.h"

namespace PREFS_TESTS {
namespace {

// The page in a scratch writable folder, a mission there or not, in an
// arena named "Arena 1".
class MISC_PREFS : public PREFS {
protected:
    void SetUp() override {
        PREFS::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(Folder());
        // The fake asks the fixture on each call, so a test can change missionRuns while the
        // dialog is open.
        runtime.missionExists = [this] { return missionRuns; };
        definitions.gameName = [](std::string& name) {
            name = "Arena 1";
            return true;
        };
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        // The log is closed while its folder is still the current one, and the folder is left
        // before the base fixture tears down.
        CloseArenaLog();
        std::filesystem::current_path(previous_);
        PREFS::TearDown();
    }
    static std::string Log() {
        // Opened as binary so that line ends compare exactly. Without a file the result is an
        // empty string.
        std::ifstream in("GameLog.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool missionRuns = false;
    GAME_TESTING::FAKE_MISSION_RUNTIME runtime;
    GAME_TESTING::FAKE_GAME_DEFINITIONS definitions;
    // Declared after the fakes they install, so they are destroyed first and the interfaces never
    // point to a dead fake.
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> runtimeInstalled{runtime};
    GAME_TESTING::SCOPED_INTERFACE<GAME_DEFINITIONS> definitionsInstalled{definitions};
    std::filesystem::path previous_;
};

TEST_F(MISC_PREFS, StoredValuesAreClampedAndShownAndChoicesStored) {
    struct CASE {
        int saveLog, shownSaveLog, showLog, shownLogScreen;
    };
    // The log setting is held to 0 to 3: 7 becomes 3 and -2 becomes 0. The screen choice runs the
    // other way round from its stored value: nonzero shows item 0, zero shows item 1.
    for (const CASE c : {CASE{7, 3, 5, 0}, CASE{-2, 0, 0, 1}, CASE{2, 2, 1, 0}}) {
        GameConfig().writeLogs = c.saveLog;
        GameConfig().showLog = c.showLog;
        PREFS_DIALOG& d = Open();
        EXPECT_EQ(UI::SelectedItem(d.miscellaneous.saveLog), c.shownSaveLog) << c.saveLog;
        EXPECT_EQ(GameConfig().writeLogs, c.shownSaveLog) << "written back";
        EXPECT_EQ(UI::SelectedItem(d.miscellaneous.logScreen), c.shownLogScreen) << c.showLog;
        UI::CloseAllDialogs();
    }

    PREFS_DIALOG& d = Open();
    d.miscellaneous.logScreen.Select(0, 1);
    EXPECT_EQ(GameConfig().showLog, 1);
    d.miscellaneous.logScreen.Select(1, 1);
    EXPECT_EQ(GameConfig().showLog, 0);

    GameConfig().metric = 0;
    // The click toggles the box, so metric goes from 0 to 1 and must turn up in the record's first
    // byte.
    d.miscellaneous.metricSystem.OnLeftButtonDown(0, 0);
    unsigned char bytes[GAME_CONFIG::kSize];
    GameConfig().ToBytes(bytes);
    EXPECT_EQ(bytes[0], 1) << "metric units at offset 0";
    EXPECT_EQ(d.miscellaneous.metricSystem.top, 270) << "two units below its row";
    EXPECT_FALSE(std::filesystem::exists("GameLog.txt")) << "no mission, no log";
}

TEST_F(MISC_PREFS, TurningTheLogOnDuringAMissionOpensItOnce) {
    GameConfig().writeLogs = 0;
    PREFS_DIALOG& d = Open();
    d.miscellaneous.saveLog.Select(2, 1);
    EXPECT_EQ(GameConfig().writeLogs, 2);
    EXPECT_FALSE(ArenaLogOpen()) << "without a mission only the value is stored";

    missionRuns = true;
    d.miscellaneous.saveLog.Select(0, 1);
    EXPECT_FALSE(ArenaLogOpen()) << "nothing saved, nothing opened";
    // A mission and a nonzero setting are both needed to open the log; the steps above had only
    // one of them at a time.
    d.miscellaneous.saveLog.Select(2, 1);
    ASSERT_TRUE(ArenaLogOpen());
    EXPECT_EQ(Log(), "      Current Arena: \"Arena 1\"\n");
    // This line is the marker: were the log opened again by the next change, the arena line would
    // appear twice or the marker would be lost.
    WriteArenaLog("line\n");
    d.miscellaneous.saveLog.Select(3, 1);
    EXPECT_EQ(Log(), "      Current Arena: \"Arena 1\"\nline\n") << "not opened again";
}

// Turned on with lines in the mission's log window, the log starts with
// them as the new setting filters them: chat, events or both, each list
// oldest first, under the arena line.
TEST_F(MISC_PREFS, TurningTheLogOnWritesTheMissionsLogWindowByTheSetting) {
    missionRuns = true;
    GameConfig().metric = 1;
    // A copy, since RecalcLayout changes the shared layout; the last line of the test puts it
    // back.
    const SCREEN_LAYOUT layout = ScreenLayout();
    RecalcLayout(800, 600);
    // The first argument is the time in seconds, so 61 is written as 01:01. The second tells
    // events (0) from chat (1).
    HUD::AddMissionLogLine(61, 0, 12, "engine fire");
    HUD::AddMissionLogLine(62, 1, 15, "hello");
    HUD::AddMissionLogLine(63, 0, 12, "gear down");
    const std::string arena = "      Current Arena: \"Arena 1\"\n";
    const std::string events = "EVENT 01:01 engine fire\nEVENT 01:03 gear down\n";
    const std::string chat = "CHAT  01:02 hello\n";
    struct CASE {
        int setting;
        std::string lines;
    };
    // With both kinds on, the events come first as a block and the chat after them, so the line of
    // 01:02 follows that of 01:03.
    for (const CASE& c : {CASE{1, chat}, CASE{2, events}, CASE{3, events + chat}}) {
        // Each pass starts from a log that is off and closed, so every selection opens it anew and
        // the file holds only that pass's lines.
        GameConfig().writeLogs = 0;
        PREFS_DIALOG& d = Open();
        d.miscellaneous.saveLog.Select(c.setting, 1);
        EXPECT_EQ(Log(), arena + c.lines) << c.setting;
        UI::CloseAllDialogs();
        CloseArenaLog();
    }
    HUD::EndMissionChatLog();
    ScreenLayout() = layout;
}

}  // namespace
}  // namespace PREFS_TESTS
