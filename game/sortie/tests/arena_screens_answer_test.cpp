// The program's answer to the game client's screen calls: while a mission
// runs, the arena's log lines reach the game's log, a player's entry or
// leave kept off the message lines while the pilot hides player events;
// without a mission they go to the event log alone. The messages shown for
// a while are the mission's kept texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "cockpit/score_queue.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "files/game_texts.h"
#include "hud/testing/fake_event_log.h"
#include "mission/records/game_log.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_pilot_records.h"
#include "planes/tests/player_plane_fixture.h"
#include "prefs/game_config.h"
#include "sortie/world/program_arena_screens.h"
#include "world/terrain_world/world_tables.h"

namespace {

void PutTableWord(std::string& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFFu);
}

// Texts first to first + count - 1 in the table's own form.
void UseTexts(std::int32_t first, const std::vector<const char*>& texts) {
    GAME::LoadGameTexts();
    std::string bytes;
    PutTableWord(bytes, first);
    PutTableWord(bytes, first + static_cast<std::int32_t>(texts.size()) - 1);
    for (const char* text : texts) {
        bytes += text;
        bytes += '\0';
    }
    GAME::GameTextTable()->Clear();
    GAME::GameTextTable()->LoadPlain(bytes.data(), static_cast<int>(bytes.size()));
}

// Texts 188 to 190.
void UsePlayerEventTexts() {
    UseTexts(188, {"%s%s%s joined", "%s%s%s left", "%s went to %s"});
}

// The answer with the game log's sinks and a mission runtime whose mission
// exists while `exists` says so.
struct ARENA_SCREENS_IN_MISSION {
    ARENA_SCREENS_IN_MISSION() {
        runtime.missionExists = [this] { return exists; };
    }
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinkScope{sinks};
    bool exists = false;
    GAME_TESTING::FAKE_MISSION_RUNTIME runtime;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> runtimeScope{runtime};
    GAME_LOG::KEPT_TEXTS kept;
    SORTIE::PROGRAM_ARENA_SCREENS screens{kept};
};

TEST(ArenaScreensAnswer, InAMissionTheLinesReachTheGameLogAndThePlayerSwitchHidesTheirEvents) {
    UsePlayerEventTexts();
    GAME_TESTING::FAKE_EVENT_LOG events;
    GAME_TESTING::SCOPED_INTERFACE<GAME_EVENT_LOG> eventScope{events};
    ARENA_SCREENS_IN_MISSION in;
    GAME_TESTING::SERVED_PILOT_FILE served;
    served.record.hidePlayerEvents = 1;
    SORTIE::PROGRAM_ARENA_SCREENS& screens = in.screens;
    GAME_TESTING::FAKE_GAME_LOG_SINKS& sinks = in.sinks;

    screens.LogPlayerEvent(188, {"US", " ", "Ann"});
    EXPECT_FALSE(screens.MissionRunning());
    in.exists = true;
    EXPECT_TRUE(screens.MissionRunning());
    screens.LogPlayerEvent(189, {"US", " ", "Ann"});
    screens.LogText(190, {"Bob", "GE"}, 13);
    served.record.hidePlayerEvents = 0;
    screens.LogPlayerEvent(188, {"", "", "Cid"});
    // A text the table lacks logs nothing and leaves the next line alone.
    served.record.hidePlayerEvents = 1;
    screens.LogPlayerEvent(200, {});
    screens.LogText(190, {"Dan", "US"}, 13);

    EXPECT_EQ(events.lines, std::vector<std::string>{"US Ann joined"});
    EXPECT_EQ(sinks.screen,
              (std::vector<std::string>{"13 Bob went to GE", "0 Cid joined", "13 Dan went to US"}));
    EXPECT_EQ(sinks.window.size(), 4u) << "the hidden line is logged still";
    EXPECT_EQ(sinks.film.size(), 4u);
    GAME::FreeGameTexts();
}

// The messages shown for a while: a text (filled with its argument) as the
// mission's timed message, logged in its colour 14; a chat line, which its
// caller logged, as the silent one. Without a mission, or for a text the
// table lacks, nothing is kept.
TEST(ArenaScreensAnswer, ShownMessagesAreTheMissionsKeptTextsForTheirTime) {
    UseTexts(211, {"Chat is closed to you for %s minutes.", "-", "Chat is open to you again."});
    ARENA_SCREENS_IN_MISSION in;
    SORTIE::PROGRAM_ARENA_SCREENS& screens = in.screens;
    GAME_LOG::KEPT_TEXTS& kept = in.kept;

    screens.ShowTextMessage(213, "", 5000);
    screens.ShowMessage("ALL HANDS", 10000);
    EXPECT_EQ(kept.Timed(), "");
    EXPECT_EQ(kept.SilentTimed(), "");
    in.exists = true;
    screens.ShowTextMessage(211, "5", 5000);
    screens.ShowMessage("ALL HANDS", 10000);
    EXPECT_EQ(kept.Timed(), "Chat is closed to you for 5 minutes.");
    EXPECT_EQ(kept.SilentTimed(), "ALL HANDS");
    EXPECT_EQ(in.sinks.screen, std::vector<std::string>{"14 Chat is closed to you for 5 minutes."});
    screens.ShowTextMessage(300, "", 5000);
    EXPECT_EQ(kept.Timed(), "Chat is closed to you for 5 minutes.") << "a missing text keeps the last";

    // Each for its own time: the chat line outlasts the text.
    kept.RunDown(5000, 0);
    EXPECT_EQ(kept.Timed(), "");
    EXPECT_EQ(kept.SilentTimed(), "ALL HANDS");
    screens.ShowTextMessage(213, "", 3000);
    EXPECT_EQ(kept.Timed(), "Chat is open to you again.");
    GAME::FreeGameTexts();
}

// A score message is stamped with the local clock by its time text; a time
// text the table lacks leaves the message as it is.
TEST(ArenaScreensAnswer, AScoreMessageIsStampedWithTheLocalClockByItsTimeText) {
    UseTexts(200, {"%s taken", "News from the front.", "-", "%s (%s)"});
    struct SHOWN : COCKPIT::SCORE_QUEUE_HOST {
        std::vector<std::string> shown;
        std::vector<int> ids;
        bool PlayerScores(float&, float&) override { return false; }
        CORE::STRING ChangeText() override { return CORE::STRING(); }
        void Show(const COCKPIT::SCORE_TEXT& message) override {
            shown.push_back(message.text.c_str());
            ids.push_back(message.id);
        }
    } host;
    GAME_TESTING::SCOPED_INTERFACE<COCKPIT::SCORE_QUEUE_HOST> hostScope{host};
    SetLocalTimeMinutesSource([] { return 13 * 60 + 5; });
    const int metric = GameConfig().metric;
    GameConfig().metric = 1;
    GAME_LOG::KEPT_TEXTS kept;
    SORTIE::PROGRAM_ARENA_SCREENS screens{kept};

    screens.QueueScoreText(200, {"B7"}, 203);
    screens.QueueScoreText(201, {}, 978);
    COCKPIT::ScoreQueue().Flush();
    EXPECT_EQ(host.shown, (std::vector<std::string>{"B7 taken (13:05)", "News from the front."}));
    EXPECT_EQ(host.ids, (std::vector<int>{203, 201}));
    GameConfig().metric = metric;
    SetLocalTimeMinutesSource(nullptr);
    GAME::FreeGameTexts();
}

// The arena's chat lines: in a mission each reaches the game's log in its
// list (a hostile sender's, kind 2, the second) and its colour, a role
// taken from the current colour set's chat entries; without a mission the
// event log has it.
TEST(ArenaScreensAnswer, ChatLinesReachTheGameLogInTheColourSetsColours) {
    GAME_TESTING::FAKE_EVENT_LOG events;
    GAME_TESTING::SCOPED_INTERFACE<GAME_EVENT_LOG> eventScope{events};
    ARENA_SCREENS_IN_MISSION in;
    GAME_CONFIG& config = GameConfig();
    const GAME_CONFIG saved = config;
    config.colourScheme = 1;
    for (int entry = 0; entry < 9; ++entry) config.colourSchemes[1][entry] = 20 + entry;

    in.screens.LogLine("Ann: hello", ARENA_SCREENS::kHostileColour, 2);
    EXPECT_EQ(events.lines, std::vector<std::string>{"Ann: hello"});
    EXPECT_TRUE(in.sinks.window.empty());

    in.exists = true;
    const struct {
        int colour, kind;
        const char* logged;
    } kLines[] = {
        {ARENA_SCREENS::kOwnColour, 1, "1 24 a"},
        {ARENA_SCREENS::kNoPlaneColour, 1, "1 24 a"},
        {ARENA_SCREENS::kFriendlyColour, 1, "1 25 a"},
        {ARENA_SCREENS::kHostileColour, 2, "2 26 a"},
        {ARENA_SCREENS::kSystemColour, 1, "1 27 a"},
        {ARENA_SCREENS::kSquadronColour, 2, "2 28 a"},
        {13, 1, "1 13 a"},
    };
    for (const auto& line : kLines) {
        in.sinks.window.clear();
        in.screens.LogLine("a", line.colour, line.kind);
        EXPECT_EQ(in.sinks.window, std::vector<std::string>{line.logged}) << line.colour;
    }
    // A stored set outside 0..2 reads set 0.
    config.colourScheme = 7;
    in.sinks.window.clear();
    in.screens.LogLine("a", ARENA_SCREENS::kOwnColour, 1);
    EXPECT_EQ(in.sinks.window,
              std::vector<std::string>{"1 " + std::to_string(config.colourSchemes[0][4]) + " a"});
    EXPECT_EQ(events.lines.size(), 1u);
    config = saved;
}

// The camps' relations follow the current game definition's alliances
// while the side relation is on; with it off every camp fights every camp;
// without a definition differing camps are hostile and there are no groups.
TEST(ArenaScreensAnswer, CampsRelationsAndGroupsFollowTheGameDefinition) {
    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    GAME_LOG::KEPT_TEXTS kept;
    SORTIE::PROGRAM_ARENA_SCREENS screens{kept};
    bool& relation = TERRAIN_WORLD::WorldTables().sideRelation;
    const bool savedRelation = relation;
    relation = true;

    EXPECT_TRUE(screens.AreSidesHostile(0, 2));
    EXPECT_FALSE(screens.AreSidesHostile(1, 1));
    EXPECT_EQ(screens.SideGroup(1), -1);

    SetCurrentGameDef(GAME_DEF_TESTING::ReadLines({"[Main]", "Camps = 02-13"}));
    const struct {
        int a, b;
        bool hostile;
    } kPairs[] = {{0, 2, false}, {2, 0, false}, {1, 3, false}, {0, 1, true}, {3, 2, true}, {-1, 0, true}};
    for (const auto& pair : kPairs)
        EXPECT_EQ(screens.AreSidesHostile(pair.a, pair.b), pair.hostile) << pair.a << " " << pair.b;
    EXPECT_EQ(screens.SideGroup(0), screens.SideGroup(2));
    EXPECT_EQ(screens.SideGroup(1), screens.SideGroup(3));
    EXPECT_NE(screens.SideGroup(0), screens.SideGroup(1));
    EXPECT_GE(screens.SideGroup(0), 0);
    for (const int camp : {-1, 8, 4}) EXPECT_EQ(screens.SideGroup(camp), -1) << camp;

    relation = false;
    EXPECT_TRUE(screens.AreSidesHostile(0, 2));
    EXPECT_TRUE(screens.AreSidesHostile(1, 1));
    relation = savedRelation;
    SetCurrentGameDef(nullptr);
}

// The player's camp is his plane's.
class ArenaScreensPlaneCamp : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {};

TEST_F(ArenaScreensPlaneCamp, IsThePlayersPlanesCamp) {
    GAME_LOG::KEPT_TEXTS kept;
    SORTIE::PROGRAM_ARENA_SCREENS screens{kept};
    EXPECT_EQ(screens.PlaneCamp(), -1);
    plane_->SetSide(3);
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    EXPECT_EQ(screens.PlaneCamp(), 3);
}

}  // namespace
