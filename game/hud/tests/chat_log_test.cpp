/*
 * Checks how the chat log splits messages into stamped lines, files them in columns, scrolls,
 * dumps and carries them over to a new log. AddMessage takes a stamp in minutes, a kind, a colour
 * and a text; the kind chooses the ring of lines, and the split depends on the pixel width left
 * beside the stamp. Expected numbers follow from the recording screen's 8 pixels a character
 * unless a test changes that. Configuration and fakes are global, so the fixture puts them back
 * after each test.
 */
#include "hud/chat_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "hud/tests/hud_fakes.h"
#include "hud/tests/overlay_screen.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "testing/scratch_folder.h"

namespace {

// 800 x 600, font 2: top 30, line height 11, 51 lines per column; the
// 12-hour clock makes stamps 64 pixels wide and texts 316.
class ChatLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConfig() = GAME_CONFIG();
        // Outside a mission the log takes a line's game time from here, so tests set time_ before
        // adding a message.
        HUD_TEST::Network().sessionGameTime = [this] { return time_; };
    }
    void TearDown() override {
        GameConfig() = GAME_CONFIG();
        HUD_TEST::Mission().Clear();
        HUD_TEST::Network().Clear();
        HUD_TEST::Definitions().Clear();
        HUD_TEST::Dialogs().Clear();
    }
    static std::vector<std::string> Lines(const CHAT_LOG& log, int ring) {
        std::vector<std::string> lines;
        // Age 0 is the newest line, so counting down gives the lines in the order they were added.
        for (int age = log.Ring(ring).Count() - 1; age >= 0; --age) lines.push_back(log.Ring(ring).Line(age));
        return lines;
    }
    static std::string DumpText(const CHAT_LOG& log, int filter) {
        std::string text;
        log.Dump(text, filter);
        return text;
    }

    APP_TEST::OVERLAY_SCREEN_SCOPE overlay_;
    std::uint32_t time_ = 1000;
};

TEST_F(ChatLogTest, LayoutOfTheColumns) {
    // The second argument is the number of columns. With three, columns 1 and 2 share the height,
    // 25 lines each against 51 for column 0.
    CHAT_LOG log(1, 3);
    EXPECT_EQ(log.Ring(0).visible, 51);
    EXPECT_EQ(log.ColumnTop(0), 33);
    EXPECT_EQ(log.AreaHeight(0), 561 - 4);
    EXPECT_EQ(log.Ring(1).visible, 25);
    EXPECT_EQ(log.ColumnTop(2), 33 + 283);
    EXPECT_EQ(log.ColumnLeft(2), 405);
    EXPECT_EQ(log.TextWidth(), 316);
    GameConfig().metric = 1;
    CHAT_LOG metric(1, 2);
    // 24-hour stamps lose the "am": six characters with the blank, 48 pixels instead of 64.
    EXPECT_EQ(metric.StampWidth(), 48);
    EXPECT_EQ(metric.RingCount(), 2);
}

TEST_F(ChatLogTest, LongWordIsHardCutAndOnlyTheFirstLineStamped) {
    CHAT_LOG log(1, 2);
    log.AddMessage(600, 0, 0, std::string(700, 'x').c_str());
    const std::vector<std::string> lines = Lines(log, 0);
    // 316 pixels hold 39 characters of 8. 17 full lines take 663 of the 700, and the last line
    // gets the other 37.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], std::string(39, 'x'));
    EXPECT_EQ(lines[17], std::string(700 - 17 * 39, 'x'));
    // Age 17 is the oldest line, the first part of the message. It alone has the stamp, and the
    // colour 0 passed in became 15; -1 marks the continuations.
    EXPECT_EQ(log.Header(0, 17).stamp, 600);
    EXPECT_EQ(log.Header(0, 17).colour, 15);
    for (int age = 0; age < 17; ++age) EXPECT_EQ(log.Header(0, age).stamp, -1);
}

TEST_F(ChatLogTest, WordsBreakAtTheLastSpaceThatFits) {
    overlay_.screen.charWidth = 30;  // texts narrower than 140 pixels: four characters
    CHAT_LOG log(1, 2);
    // "ab c" would fit in four characters, but the break goes back to the blank before "cd".
    // "fghijk" has no blank and is cut after four.
    EXPECT_EQ(log.SplitMessage("ab cd e fghijk"), (std::vector<std::string>{"ab", "cd e", "fghi", "jk"}));
    EXPECT_EQ(log.SplitMessage("abc"), std::vector<std::string>{"abc"});
}

TEST_F(ChatLogTest, SplittingKeepsToTheWorkingCopyAndTheLineSlots) {
    overlay_.screen.charWidth = 1;
    CHAT_LOG log(1, 2);
    // Lines of 371 characters: 20,000 bytes would make 54; 8,191 are kept.
    std::vector<std::string> lines = log.SplitMessage(std::string(20000, 'y').c_str());
    // 22 lines of 371 hold 8,162 characters, so the last 29 need a 23rd line.
    EXPECT_EQ(lines.size(), 23u);
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    EXPECT_EQ(total, 8191u);
    // A line never passes its 511-character slot, whatever fits in width.
    ScreenLayout().width = 4000;
    CHAT_LOG wide(1, 2);
    lines = wide.SplitMessage(std::string(1500, 'z').c_str());
    // 1,500 is 511 + 511 + 478.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 511u);
    overlay_.screen.charWidth = 300;
    ScreenLayout().width = 800;
    CHAT_LOG tooNarrow(1, 2);
    // At 300 pixels a character the stamp alone is wider than the column, and with no room for
    // text the result is empty instead of an endless split.
    EXPECT_TRUE(tooNarrow.SplitMessage("abc").empty());
    overlay_.screen.charWidth = 8;
    CHAT_LOG many(1, 2);
    std::string words;
    for (int i = 0; i < 2000; ++i) words += "word ";
    // Eight words fill a line, so the text would need over 200 lines; the split stops at 50.
    EXPECT_EQ(many.SplitMessage(words.c_str()).size(), 50u);
}

TEST_F(ChatLogTest, KindsChooseTheColumnAndTheDumpNamesThem) {
    CHAT_LOG log(1, 2);
    log.AddMessage(61, 0, 12, "engine fire");
    log.AddMessage(62, 2, 0, "from column two");
    // With only two columns kind 2 falls back to column 1; with three, as below, it has column 2
    // to itself.
    EXPECT_EQ(Lines(log, 1), std::vector<std::string>{"from column two"});
    // Filter 1 selects chat, 2 events and 3 both. Stamp 61 is 01:01, one hour and one minute.
    EXPECT_EQ(DumpText(log, 3), "EVENT 01:01am engine fire\nCHAT  01:02am from column two\n");
    CHAT_LOG three(1, 3);
    three.AddMessage(62, 2, 0, "second");
    EXPECT_EQ(three.Ring(1).Count(), 0);
    EXPECT_EQ(Lines(three, 2), std::vector<std::string>{"second"});
}

TEST_F(ChatLogTest, DumpFilterAndDataSafety) {
    HUD_TEST::Definitions().gameName = [](std::string& name) {
        name = "Arena\n1";
        return true;
    };
    CHAT_LOG log(1, 2);
    log.AddMessage(0, 0, 0, std::string(41, 'e').c_str());
    // The line break inside the message turns into two blanks in the dump, so its "EVENT" text
    // cannot pass for an entry of its own.
    log.AddMessage(1, 1, 0, "chat\r\nEVENT 00:00am fake");
    // The 14 blanks match "EVENT " and "00:00am ", so the continuation lines up with the text
    // above it.
    EXPECT_EQ(DumpText(log, 2), "      Current Arena: \"Arena 1\"\nEVENT 00:00am " + std::string(39, 'e') +
                                    "\n" + std::string(14, ' ') + "ee\n");
    // Switching after the messages were split changes only the stamps of the dump; the lines stay
    // cut at 39 characters.
    GameConfig().metric = 1;
    EXPECT_EQ(DumpText(log, 1), "      Current Arena: \"Arena 1\"\nCHAT  00:01 chat  EVENT 00:00am fake\n");
    HUD_TEST::Definitions().gameName = nullptr;
    GameConfig().writeLogs = 2;
    // Filter -1 takes the choice from writeLogs, here 2 for events. Without a game name the
    // heading line is left out.
    EXPECT_EQ(DumpText(log, -1),
              "EVENT 00:00 " + std::string(39, 'e') + "\n" + std::string(12, ' ') + "ee\n");
}

TEST_F(ChatLogTest, RecreatingCarriesTheChatColumns) {
    CHAT_LOG three(1, 3);
    const char* first[] = {"a1", "a2", "a3"};
    const char* second[] = {"b1", "b2"};
    time_ = 10, three.AddMessage(0, 1, 0, first[0]);
    time_ = 20, three.AddMessage(0, 2, 0, second[0]);
    time_ = 30, three.AddMessage(0, 1, 0, first[1]);
    // Same game time as "a2", to show that the merge puts the lower column first on a tie.
    time_ = 30, three.AddMessage(0, 2, 0, second[1]);
    time_ = 40, three.AddMessage(0, 1, 0, first[2]);
    three.AddMessage(0, 0, 0, "event");
    CHAT_LOG two(1, 2, &three);
    EXPECT_EQ(Lines(two, 0), std::vector<std::string>{"event"});
    // Two columns have one for chat, so both are merged by game time: 10, 20, 30, 30, 40.
    EXPECT_EQ(Lines(two, 1), (std::vector<std::string>{"a1", "b1", "a2", "b2", "a3"}));
    CHAT_LOG again(1, 3, &three);
    EXPECT_EQ(Lines(again, 1), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(Lines(again, 2), (std::vector<std::string>{"b1", "b2"}));
    // The merged lines still know which column they came from, so going back to three columns
    // separates them again.
    CHAT_LOG back(1, 3, &two);
    EXPECT_EQ(Lines(back, 1), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(Lines(back, 2), (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(ChatLogTest, GameTimeComesFromTheMissionClockInAMission) {
    HUD_TEST::Mission().missionExists = [] { return true; };
    GAME::GAME_TIME::SetSystemClock([] { return 777u; }, nullptr);
    CHAT_LOG log(1, 2);
    // The session clock says 5; the stored time must be the mission clock's instead.
    time_ = 5;
    log.AddMessage(0, 1, 0, "x");
    EXPECT_EQ(static_cast<std::uint32_t>(log.Header(1, 0).gameTime), GAME::GAME_TIME::Now());
    // Needed here because this fixture's TearDown does not reset the clock.
    GAME::GAME_TIME::Reset();
}

TEST_F(ChatLogTest, PagingStopsAtTheLineCountAndTheVisibleCount) {
    CHAT_LOG log(1, 2);
    for (int i = 0; i < 100; ++i) log.AddMessage(0, 0, 0, ("line " + std::to_string(i)).c_str());
    // scroll counts lines back from the newest to the top of the view, so it runs from 51, the
    // newest page, to 100, the oldest line.
    EXPECT_EQ(log.Ring(0).scroll, 51);
    log.Draw();
    const CHAT_LOG::RECT thumb = log.Thumb(0);
    ASSERT_GT(thumb.height, 0);
    const int barX = thumb.left + 2;
    log.OnMouse(barX, thumb.top - 1, 1, 1);
    // A page up would give 51 + 51 = 102 and is held at 100; the page down below would give 49 and
    // is held at 51.
    EXPECT_EQ(log.Ring(0).scroll, 100);
    log.OnMouse(barX, thumb.top - 1, 0, 1);
    log.Draw();
    log.OnMouse(barX, log.Thumb(0).top + log.Thumb(0).height + 1, 1, 1);
    EXPECT_EQ(log.Ring(0).scroll, 51);
    // The top line shown is the one scroll - 1 back from the newest.
    overlay_.screen.texts.clear();
    log.Draw();
    // Stays false when no text is drawn at the top left, so a missing line fails as well as a
    // wrong one.
    bool found = false;
    for (const auto& text : overlay_.screen.texts)
        if (text.y == log.ColumnTop(0) && text.x == 5 + log.StampWidth())
            found = text.text == "line 49";
    EXPECT_TRUE(found);
    // Dragging the thumb to the top shows the oldest lines.
    log.OnMouse(thumb.left + 1, log.Thumb(0).top + 1, 1, 1);
    log.OnMouse(thumb.left + 1, 0, 1, 0);
    EXPECT_EQ(log.Ring(0).scroll, 100);
    log.NextColumn();
    // Column changes are ignored while the button holds the thumb; they work again after the
    // release.
    EXPECT_EQ(log.CurrentRing(), 0);
    log.OnMouse(thumb.left + 1, 0, 0, 1);
    log.NextColumn();
    EXPECT_EQ(log.CurrentRing(), 1);
    log.PrevColumn();
    log.PrevColumn();
    // With two columns two steps back wrap round to the same one.
    EXPECT_EQ(log.CurrentRing(), 1);
}

TEST_F(ChatLogTest, JapaneseTextIsSplitByTheToolkitOrCutAtWholeCharacters) {
    StartOptions().japanese = 1;
    CHAT_LOG log(1, 2);
    // Without the toolkit's breaker a hard cut never splits a double-byte character.
    std::string text = std::string(38, 'a') + "\x82\xa0" + "bb";
    // 39 characters would fit, but the 39th is the first byte of a pair, so the line ends at 38.
    EXPECT_EQ(log.SplitMessage(text.c_str()), (std::vector<std::string>{std::string(38, 'a'),
                                                                        "\x82\xa0"
                                                                        "bb"}));
    HUD_TEST::Dialogs().japaneseLineLength = [](const char*, int width, int) { return width / 100; };
    // The fake gets the text width, 316, and answers 3 characters a line.
    EXPECT_EQ(log.SplitMessage("abcdefg"), (std::vector<std::string>{"abc", "def", "g"}));
    HUD_TEST::Dialogs().japaneseLineLength = nullptr;
    // This fixture's TearDown leaves the start options alone, so the test must put them back.
    StartOptions() = START_OPTIONS();
}

}  // namespace
