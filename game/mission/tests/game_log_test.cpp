/*
 * Exercises the mission's game log through fake sinks that keep what they receive as text, so a
 * test logs a line and then compares the window, screen, film and file lists. Fixture tests share
 * one installed set of sinks and the global log preference, and both are put back when the fixture
 * ends. The later parts need no sinks: destruction verbs are picked from scripted draws and clock
 * values, and side hostility is checked from tables, first with explicit alliances and then
 * through the world's global state. Script messages and timed texts return to the sinks at the
 * end.
 */
#include "mission/records/game_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/testing/scoped_current_alliances.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_pilot_records.h"
#include "prefs/game_config.h"
#include "world/terrain_world/world_tables.h"

namespace {

using GAME_TESTING::FAKE_GAME_LOG_SINKS;

// The member initialisers run before the constructor's body, so savedLogs holds the preference
// from before the test changes it. The destructor's body removes the sinks while the member still
// exists; otherwise the interface would point at a destroyed object.
struct GameLogTest : ::testing::Test {
    GameLogTest() { GAME::Install<GAME_LOG_SINKS>(sinks); }
    ~GameLogTest() override {
        GAME::Remove<GAME_LOG_SINKS>();
        GameConfig().writeLogs = savedLogs;
    }
    static std::string Clock() { return FormatClock(LocalTimeMinutes()).c_str(); }

    FAKE_GAME_LOG_SINKS sinks;
    std::int32_t savedLogs = GameConfig().writeLogs;
};

}  // namespace

TEST_F(GameLogTest, AnEventBecomesOneLineInEverySinkAndAChatLineKeepsItsLineFeeds) {
    GameConfig().writeLogs = 3;
    GAME_LOG::LogGameEvent(4, "%s shot down %s", "Red\none", "Blue\ntwo");
    // In the window and film entries the first number is 0 for an event, 2 for a chat line logged
    // with true and 1 for one logged with false. The second is the number the caller passed. The
    // screen entry has only the second.
    EXPECT_EQ(sinks.window, std::vector<std::string>{"0 4 Red one shot down Blue two"});
    EXPECT_EQ(sinks.screen, std::vector<std::string>{"4 Red one shot down Blue two"});
    EXPECT_EQ(sinks.film, std::vector<std::string>{"0 4 Red one shot down Blue two"});
    ASSERT_EQ(sinks.file.size(), 1u);
    // The local clock may turn between the line and the check.
    EXPECT_EQ(sinks.file[0].rfind("EVENT ", 0), 0u);
    // "EVENT " is six characters long, so the search for a blank starts at the clock text and
    // finds its end. The comparison therefore doesn't depend on the time.
    EXPECT_EQ(sinks.file[0].substr(sinks.file[0].find(' ', 6)), " Red one shot down Blue two\n");

    GAME_LOG::LogChatMessage(true, 13, "%s", "two\nlines");
    GAME_LOG::LogChatMessage(false, 12, "%s", "first list");
    EXPECT_EQ(sinks.window[1], "2 13 two\nlines");
    EXPECT_EQ(sinks.window[2], "1 12 first list");
    EXPECT_EQ(sinks.film[1], "2 13 two\nlines");
    ASSERT_EQ(sinks.file.size(), 3u);
    EXPECT_EQ(sinks.file[2].rfind("CHAT  ", 0), 0u) << "two blanks after the word";
}

TEST_F(GameLogTest, TheSaveLogPreferenceChoosesTheLinesOfTheFile) {
    // The preference works as two bits, 1 for chat and 2 for events. With 2, the chat line stays
    // out of the file and only the event's word is found.
    const struct {
        int saveLog;
        bool chat;
        bool event;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        sinks.file.clear();
        GameConfig().writeLogs = c.saveLog;
        GAME_LOG::LogChatMessage(false, 0, "%s", "hello");
        GAME_LOG::LogGameEvent(0, "%s", "landed");
        std::vector<std::string> words;
        for (const std::string& line : sinks.file) words.push_back(line.substr(0, 6));
        std::vector<std::string> expected;
        if (c.chat)
            expected.push_back("CHAT  ");
        if (c.event)
            expected.push_back("EVENT ");
        EXPECT_EQ(words, expected) << "SaveLog " << c.saveLog;
    }
}

TEST_F(GameLogTest, TheOffScreenSwitchSkipsOnlyTheScreenForOneLine) {
    GAME_LOG::SkipScreenOnce();
    GAME_LOG::LogGameEvent(0, "%s", "shown already");
    GAME_LOG::LogChatMessage(false, 0, "%s", "shown again");
    EXPECT_EQ(sinks.screen, std::vector<std::string>{"0 shown again"});
    EXPECT_EQ(sinks.window.size(), 2u);
    EXPECT_EQ(sinks.film.size(), 2u);
}

// The pilot's suppress switches keep their class off the screen, logged
// and recorded still; without a record every class shows.
TEST_F(GameLogTest, TheRecordsSuppressSwitchesKeepTheirClassOffTheScreen) {
    using GAME_LOG::HIDDEN_EVENTS;
    {
        GAME_TESTING::SERVED_PILOT_FILE served;
        served.record.hideHitEvents = 1;
        served.record.hideUnitEvents = 1;
        // Player is the one class here whose switch isn't set. Its enum value is 1, which is why
        // "event 1" is the only line of the three to reach the screen.
        for (const HIDDEN_EVENTS which : {HIDDEN_EVENTS::Hit, HIDDEN_EVENTS::Player, HIDDEN_EVENTS::Unit}) {
            GAME_LOG::SkipScreenIfHidden(which);
            GAME_LOG::LogGameEvent(0, "event %d", static_cast<int>(which));
        }
    }
    // The served record's scope has ended, so the same Hit class that was hidden above now shows.
    GAME_LOG::SkipScreenIfHidden(HIDDEN_EVENTS::Hit);
    GAME_LOG::LogGameEvent(0, "%s", "no record");
    EXPECT_EQ(sinks.screen, (std::vector<std::string>{"0 event 1", "0 no record"}));
    EXPECT_EQ(sinks.window.size(), 4u);
    EXPECT_EQ(sinks.film.size(), 4u);
}

TEST_F(GameLogTest, LinesFromOutsideAreCutAndNeverReadAsFormats) {
    const std::string longName(5000, 'x');
    // The formatted text would be 5005 characters long. The cut applies to the text alone, so the
    // fake's prefix "1 0 " comes on top of the limit.
    GAME_LOG::LogChatMessage(false, 0, "<%s> %s", longName.c_str(), "hi");
    ASSERT_EQ(sinks.window.size(), 1u);
    EXPECT_EQ(sinks.window[0].size(), std::string("1 0 ").size() + GAME_LOG::kLineLimit);
    EXPECT_EQ(sinks.film[0].size(), sinks.window[0].size());

    // The text arrives as an argument and must come out unchanged. A second formatting pass over
    // the finished line would take %n and %s as conversions and read arguments that don't exist.
    GAME_LOG::LogChatMessage(false, 0, "%s", "%n%s%x");
    EXPECT_EQ(sinks.window[1], "1 0 %n%s%x");
}

// Uses no fixture, so no sinks are installed; returning from both calls is the whole check.
TEST(GameLogWithoutSinks, LinesGoNowhereWithoutTheSinks) {
    GAME_LOG::LogGameEvent(0, "%s", "nobody listens");
    GAME_LOG::LogChatMessage(true, 0, "%s", "nobody listens");
}

namespace {
std::vector<std::int32_t>& Draws() {
    static std::vector<std::int32_t> draws;
    return draws;
}
// Hands out the draws in order and repeats the last one for good: {4, 8} gives 4, 8, 8 and so on.
// Draws() must be filled first, because front() on an empty vector is undefined.
std::int32_t NextDraw() {
    std::vector<std::int32_t>& draws = Draws();
    const std::int32_t value = draws.front();
    if (draws.size() > 1)
        draws.erase(draws.begin());
    return value;
}
}  // namespace

TEST(DestructionVerbs, VerbsStayWithinTheirTextsAndChangeOnlyAfterTwoSeconds) {
    GAME_LOG::DESTRUCTION_VERBS verbs;
    // -5 leaves a negative remainder: still a verb text (18 + 4).
    Draws() = {-5};
    EXPECT_EQ(verbs.Pick(1000, &NextDraw), 22);
    Draws() = {0};
    // The waiting draw of 0 would give 18, so 22 shows that the old verb was kept. This call
    // doesn't restart the two seconds either, or the pick at 3001 would still return 22.
    EXPECT_EQ(verbs.Pick(3000, &NextDraw), 22) << "2000 ms later it is still the same";
    // The next draw equal to the last verb is drawn again.
    Draws() = {4, -9, 8};
    EXPECT_EQ(verbs.Pick(3001, &NextDraw), 18);
    std::uint32_t now = 3001;
    // The extremes matter because negating INT32_MIN overflows. 1 and INT32_MAX both leave 1 when
    // divided by nine, the number of verbs, so the fourth pick also meets a source that offers
    // only the previous verb.
    for (const std::int32_t value : {INT32_MIN, -1, 1, INT32_MAX, -17}) {
        Draws() = {value};
        now += 5000;
        const int verb = verbs.Pick(now, &NextDraw);
        EXPECT_GE(verb, 18) << value;
        EXPECT_LE(verb, 26) << value;
    }
}

TEST(DestructionVerbs, AGeneratorStuckOnOneValueStillGivesANewVerb) {
    GAME_LOG::DESTRUCTION_VERBS verbs;
    Draws() = {0};
    EXPECT_EQ(verbs.Pick(0, &NextDraw), 18);
    // Every draw gives 18 again, so redrawing until the verb differs would never end; the pick
    // moves on to 19 instead. At 10000 the same draw differs from 19 and is accepted.
    EXPECT_EQ(verbs.Pick(5000, &NextDraw), 19);
    EXPECT_EQ(verbs.Pick(10000, &NextDraw), 18);
}

TEST(SidesHostility, SidesFightUnlessTheRelationMakesThemAllies) {
    std::uint32_t alliances[8] = {};
    alliances[2] = 1u << 2;  // side 2 allied only to itself
    alliances[3] = 1u << 3;
    // Without the relation even a side and itself are hostile. With it, a null table or a side
    // outside the eight entries, such as -1, 9 or 40, leaves only equality to decide: 40 and 40
    // are allies, 9 and 2 are not.
    const struct {
        bool relation;
        const std::uint32_t* alliances;
        int a, b;
        int hostile;
    } cases[] = {
        {false, alliances, 2, 2, 1}, {true, alliances, 2, 3, 1},   {true, alliances, 2, 2, 0},
        {true, alliances, -1, 3, 1}, {true, alliances, -1, -1, 0}, {true, nullptr, 1, 1, 0},
        {true, nullptr, 1, 4, 1},    {true, alliances, 9, 2, 1},   {true, alliances, 40, 40, 0},
        {false, nullptr, -1, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GAME_LOG::AreSidesHostile(c.a, c.b, c.relation, c.alliances), c.hostile)
            << c.relation << " " << c.a << " " << c.b;
}

// The program's test, every caller's: the world's switch turns the current
// definition's alliances on; without a definition the camps differ or not.
TEST(SidesHostility, TheProgramsTestTakesTheWorldsRelationAndTheArenasAlliances) {
    // The world tables outlive the test, so the old switch is kept here and written back at the
    // end.
    const bool relation = TERRAIN_WORLD::WorldTables().sideRelation;
    const GAME_TESTING::SCOPED_CURRENT_ALLIANCES alliances("012-34");
    const struct {
        bool relation;
        int a, b;
        int hostile;
    } cases[] = {
        {true, 0, 1, 0}, {true, 1, 2, 0},  {true, 0, 3, 1},   {true, 4, 2, 1},  {true, 3, 4, 0},
        {true, 2, 2, 0}, {true, -1, 0, 1}, {true, -1, -1, 0}, {false, 0, 1, 1}, {false, 3, 3, 1},
    };
    for (const auto& c : cases) {
        TERRAIN_WORLD::WorldTables().sideRelation = c.relation;
        EXPECT_EQ(GAME_LOG::AreSidesHostile(c.a, c.b), c.hostile) << c.relation << " " << c.a << " " << c.b;
    }
    // Taking the definition out removes its alliances: sides 0 and 1, allies in the table above,
    // now count as hostile.
    const std::unique_ptr<GAME_DEF> arena = TakeCurrentGameDef();
    TERRAIN_WORLD::WorldTables().sideRelation = true;
    EXPECT_EQ(GAME_LOG::AreSidesHostile(0, 1), 1) << "without a definition the camps differ";
    EXPECT_EQ(GAME_LOG::AreSidesHostile(1, 1), 0);
    TERRAIN_WORLD::WorldTables().sideRelation = relation;
}

TEST_F(GameLogTest, AScriptMessageShowsLineByLineWithContinuationLines) {
    // Leading blanks of a continuation line are dropped and an empty line in the middle is kept,
    // but a blank remainder after the last feed adds no line. Only the first line carries a time;
    // the others have negative minutes.
    const struct {
        const char* text;
        std::vector<std::string> lines;
        std::vector<bool> stamped;
    } cases[] = {
        {"a\n   b", {"1 15 a", "1 15 b"}, {true, false}},
        {"one line", {"1 15 one line"}, {true}},
        {"ends with a feed\n  ", {"1 15 ends with a feed"}, {true}},
        {"x\n\ny", {"1 15 x", "1 15 ", "1 15 y"}, {true, false, false}},
    };
    for (const auto& c : cases) {
        sinks.window.clear();
        sinks.windowMinutes.clear();
        sinks.wrapped.clear();
        GAME_LOG::ShowScriptMessage(c.text);
        EXPECT_EQ(sinks.window, c.lines) << c.text;
        ASSERT_EQ(sinks.windowMinutes.size(), c.stamped.size()) << c.text;
        for (std::size_t i = 0; i < c.stamped.size(); ++i)
            EXPECT_EQ(sinks.windowMinutes[i] >= 0, c.stamped[i]) << c.text << " line " << i;
        EXPECT_EQ(sinks.wrapped.size(), c.lines.size()) << c.text;
    }
    sinks.window.clear();
    GAME_LOG::ShowScriptMessage(std::string(5000, 'm'));
    ASSERT_EQ(sinks.window.size(), 1u);
    EXPECT_EQ(sinks.window[0].size(), std::string("1 15 ").size() + GAME_LOG::kScriptMessageLimit);
}

TEST_F(GameLogTest, KeptTextsLastTheirTimesAndADebugErrorReplacesTheLast) {
    GAME_LOG::KEPT_TEXTS kept;
    kept.OnDebugMessage("");
    kept.OnDebugMessage(nullptr);
    kept.OnDebugError("", 0);
    EXPECT_TRUE(sinks.window.empty()) << "empty texts are not logged";
    kept.OnDebugMessage("note");
    kept.OnDebugError("first", 1000);
    kept.OnDebugError("second", 5000);
    EXPECT_EQ(sinks.window, (std::vector<std::string>{"0 0 note", "0 12 first", "0 12 second"}));
    // The error ends by the clock, the second argument: 5000 + 10000 = 15000, so it still stands
    // at 14999. The first error's end at 11000 no longer counts.
    kept.RunDown(20, 14999);
    EXPECT_EQ(kept.DebugError(), "second") << "10 s from its own arrival";
    kept.RunDown(20, 15000);
    EXPECT_EQ(kept.DebugError(), "");

    kept.ShowTimedMessage("timed", 40);
    kept.ShowSilentTimedMessage("silent", 60);
    EXPECT_EQ(sinks.window.back(), "0 14 timed") << "only the first is logged";
    // Timed messages count down by the first argument, so a clock of 0 doesn't matter. Of 40 ms,
    // 20 remain after this call and the next one ends the text, while the silent 60 ms last three
    // calls.
    kept.RunDown(20, 0);
    EXPECT_EQ(kept.Timed(), "timed");
    kept.RunDown(20, 0);
    EXPECT_EQ(kept.Timed(), "") << "a tick time equal to the rest ends it";
    EXPECT_EQ(kept.SilentTimed(), "silent");
    kept.RunDown(20, 0);
    EXPECT_EQ(kept.SilentTimed(), "");
}
