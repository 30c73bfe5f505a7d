/*
 * Checks the queue of on-screen messages: how many it keeps, how a message's colour and life
 * follow its age, and where its lines land in several modes. The fixture hands the manager a
 * recording screen directly and drives time by hand: a test sets the frame time, calls Update to
 * recolour or drop messages, then reads them back, or calls Draw and reads the recorded texts.
 * Frame time and layout are globals, so the fixture sets both before a test, then restores the
 * layout and resets the clock.
 */
#include "hud/screen_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "hud/tests/hud_fakes.h"
#include "hud/tests/overlay_screen.h"
#include "prefs/start_options.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

using FIXED_SCREEN = APP_TEST::OVERLAY_SCREEN;

class ScreenMessages : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ScreenLayout();
        ScreenLayout().width = 800;
        ScreenLayout().height = 600;
        manager_.SetScreen(&screen_);
        SetTime(1000);
    }
    void TearDown() override {
        ScreenLayout() = saved_;
        GAME::GAME_TIME::Reset();
    }
    static void SetTime(std::uint32_t t) { GAME::GAME_TIME::State().frameTime = t; }

    SCREEN_LAYOUT saved_;
    // Declared before the manager, so it outlives the object that was given its address.
    FIXED_SCREEN screen_;
    // Ten messages at most; the fading colour rises until age 1000, holds until 3000 and falls
    // until the message goes at 4000.
    SCREEN_MESSAGE_MANAGER manager_{10, 1000, 3000, 4000};
};

TEST_F(ScreenMessages, TheEleventhMessageDropsTheOldest) {
    for (int i = 0; i < 11; ++i) EXPECT_EQ(manager_.AddMessage(1000, 12, "line %i", {i}), 12);
    ASSERT_EQ(manager_.Count(), 10);
    EXPECT_EQ(manager_.Message(0).text, "line 1");
    EXPECT_EQ(manager_.Message(9).text, "line 10");
}

// Colour 0 asks for fading between 16 and 31; 12 stays as given but expires at the same age. The
// steps are cut to whole numbers: age 500 gives 16 + 15 * 500 / 1000 = 23, and age 3500 gives 31 -
// 7 = 24.
TEST_F(ScreenMessages, FadingFollowsTheAge) {
    manager_.AddMessage(1000, 0, "fading");
    manager_.AddMessage(1000, 12, "fixed");
    const struct {
        std::uint32_t age;
        int colour;
    } table[] = {{0, 16}, {500, 23}, {1000, 31}, {2000, 31}, {3000, 31}, {3500, 24}, {3999, 17}};
    for (const auto& row : table) {
        SetTime(1000 + row.age);
        manager_.Update();
        ASSERT_EQ(manager_.Count(), 2) << row.age;
        EXPECT_EQ(manager_.Message(0).colour, row.colour) << row.age;
        EXPECT_EQ(manager_.Message(1).colour, 12) << row.age;
    }
    SetTime(5000);
    manager_.Update();
    EXPECT_EQ(manager_.Count(), 0);
}

// Start time 0 is resolved by Update, not when the message is added: added at 1000 and first
// updated at 2000, it starts at 2000 with age 0, hence colour 16.
TEST_F(ScreenMessages, StartTimeZeroTakesTheFrameTimeAndAFutureStartIsDropped) {
    manager_.AddMessage(0, 0, "now");
    SetTime(2000);
    manager_.Update();
    ASSERT_EQ(manager_.Count(), 1);
    EXPECT_EQ(manager_.Message(0).startTime, 2000u);
    EXPECT_EQ(manager_.Message(0).colour, 16);
    manager_.Clear();
    manager_.AddMessage(9000, 0, "later");
    manager_.Update();
    EXPECT_EQ(manager_.Count(), 0);
}

TEST_F(ScreenMessages, ChangingTheModeClearsAndModeZeroIgnores) {
    manager_.AddMessage(1000, 0, "a");
    manager_.AddMessage(1000, 0, "b");
    manager_.SetMode(3, "mode text");
    ASSERT_EQ(manager_.Count(), 1);
    EXPECT_EQ(manager_.Message(0).text, "mode text");
    EXPECT_EQ(manager_.Message(0).colour, 0);
    manager_.SetMode(3, "again");
    EXPECT_EQ(manager_.Count(), 1);
    manager_.SetMode(0, "hidden");
    EXPECT_EQ(manager_.Count(), 0);
    manager_.AddMessage(1000, 0, "ignored");
    manager_.AddWrapped(1000, "ignored");
    EXPECT_EQ(manager_.Count(), 0);
}

TEST_F(ScreenMessages, LongTextsAreCutAndPatternsAreNotFormats) {
    const std::string longText(2000, 'x');
    manager_.AddMessage(1000, 0, "%s", {longText.c_str()});
    EXPECT_EQ(manager_.Message(0).text.size(), 511u);
    // With one argument only the first %s is replaced; %n and the %s left without an argument stay
    // as plain text.
    manager_.AddMessage(1000, 0, "%s %n %s", {"one"});
    EXPECT_EQ(manager_.Message(1).text, "one %n %s");
}

TEST_F(ScreenMessages, AWideTextWrapsIntoACentredBlock) {
    // 80 % of 800 is 640 pixels: 80 characters.
    std::string text;
    for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
    manager_.AddWrapped(1000, "%s", {text.c_str()});
    ASSERT_GE(manager_.Count(), 2);
    EXPECT_EQ(manager_.WrappedLines(), manager_.Count());
    std::string joined;
    for (int i = 0; i < manager_.Count(); ++i) {
        const SCREEN_MESSAGE& m = manager_.Message(i);
        // The lines share one left edge, (800 - 640) / 2 = 80, instead of each being centred by
        // its own width.
        EXPECT_EQ(m.x, 80);
        EXPECT_EQ(m.colour, 15);
        EXPECT_LT(8 * static_cast<int>(m.text.size()), 640);
        EXPECT_NE(m.text.front(), ' ');
        joined += m.text + " ";
    }
    // A break takes out one space and the join puts it back, so equality shows that no word was
    // lost, repeated or moved.
    EXPECT_EQ(joined, text);
    manager_.RemoveOldest();
    EXPECT_EQ(manager_.WrappedLines(), manager_.Count());

    manager_.Clear();
    manager_.AddWrapped(1000, "short");
    EXPECT_EQ(manager_.Message(0).x, -1);
    EXPECT_EQ(manager_.WrappedLines(), 0);
}

// Before the screen has a size the text stays one line instead of one line
// per character.
TEST_F(ScreenMessages, WithoutAScreenWidthATextStaysOneLine) {
    ScreenLayout().width = 0;
    manager_.AddWrapped(1000, "%s", {"a script's message"});
    ASSERT_EQ(manager_.Count(), 1);
    EXPECT_EQ(manager_.Message(0).text, "a script's message");
    EXPECT_EQ(manager_.WrappedLines(), 0);
}

// A line must be narrower than the limit, not equal to it: limit 4 cuts after three characters,
// and "ab cd" (5) fits under 6. Blanks alone give no line.
TEST(WrapWords, AWordTooWideIsCutByCharacters) {
    auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(WrapWords("abcdefghij", 4, width), (std::vector<std::string>{"abc", "def", "ghi", "j"}));
    EXPECT_EQ(WrapWords("ab cd ef", 6, width), (std::vector<std::string>{"ab cd", "ef"}));
    EXPECT_EQ(WrapWords("   ", 6, width), std::vector<std::string>{});
}

TEST_F(ScreenMessages, PlacementByMode) {
    manager_.AddMessage(1000, 12, "abcd");  // 32 pixels
    manager_.Draw();
    ASSERT_EQ(screen_.texts.size(), 1u);
    EXPECT_EQ(screen_.texts[0].x, (800 - 32) / 2);
    EXPECT_EQ(screen_.texts[0].y, 3 * 10 + 3);

    // A null text changes the mode without adding a message, so the one added next is the only one
    // drawn.
    manager_.SetMode(4, nullptr);
    manager_.AddMessage(1000, 12, "abcd");
    screen_.texts.clear();
    manager_.Draw();
    ASSERT_EQ(screen_.texts.size(), 1u);
    EXPECT_EQ(screen_.texts[0].x, 4);

    manager_.SetMode(3, nullptr);
    manager_.AddMessage(1000, 12, "abcd");
    screen_.texts.clear();
    manager_.Draw();
    EXPECT_EQ(screen_.texts[0].x, 800 - 32 - 4);
}

// New times take effect for the messages already shown; the layout switch
// places the lines at the bottom as mode 2 does, in any mode.
TEST_F(ScreenMessages, NewTimesAndTheLayoutSwitchApplyToShownMessages) {
    manager_.AddMessage(1000, 0, "a");
    manager_.SetTimes(200, 400, 600);
    const struct {
        std::uint32_t age;
        int colour;
    } table[] = {{100, 23}, {200, 31}, {400, 31}, {500, 24}};
    // The same ramps on shorter times: age 100 of 200 gives 16 + 7 = 23, and age 500, halfway from
    // 400 to 600, gives 31 - 7 = 24.
    for (const auto& row : table) {
        SetTime(1000 + row.age);
        manager_.Update();
        ASSERT_EQ(manager_.Count(), 1) << row.age;
        EXPECT_EQ(manager_.Message(0).colour, row.colour) << row.age;
    }
    SetTime(1600);
    manager_.Update();
    EXPECT_EQ(manager_.Count(), 0);

    manager_.SetTimes(1000, 3000, 4000);
    manager_.SetMode(4, nullptr);
    // Mode 4 alone would draw at x 4; the switch centres the line instead.
    manager_.layout = 1;
    manager_.AddMessage(1600, 12, "abcd");
    manager_.Draw();
    ASSERT_EQ(screen_.texts.size(), 1u);
    EXPECT_EQ(screen_.texts[0].x, (800 - 32) / 2);
    EXPECT_EQ(screen_.texts[0].y, 600 - 11 - 5);
}

TEST_F(ScreenMessages, ALineWiderThanTheScreenIsCutWhenDrawn) {
    ScreenLayout().width = 100;
    manager_.AddMessage(1000, 12, "%s", {std::string(40, 'y').c_str()});
    manager_.Draw();
    ASSERT_EQ(screen_.texts.size(), 1u);
    // Eleven characters, 88 pixels, stay below 95; a twelfth would make 96.
    EXPECT_LT(8 * static_cast<int>(screen_.texts[0].text.size()), 95);
}

TEST_F(ScreenMessages, JapaneseLinesAreCutByTheToolkit) {
    ScreenLayout().width = 100;
    std::vector<int> widths;
    // The hook holds a reference to the local widths, so it must be taken out before the test
    // returns; the assertion that can end the test early therefore comes after the reset.
    HUD_TEST::Dialogs().japaneseCut = [&widths](const char*, int width, int) {
        widths.push_back(width);
        return 6;  // whole double-byte characters only
    };
    manager_.AddMessage(1000, 12, "%s", {std::string(40, 'y').c_str()});
    manager_.Draw();
    StartOptions().japanese = 1;
    manager_.Draw();
    StartOptions().japanese = 0;
    HUD_TEST::Dialogs().japaneseCut = nullptr;
    ASSERT_EQ(screen_.texts.size(), 2u);
    EXPECT_EQ(screen_.texts[0].text.size(), 11u);  // byte by byte below 95 pixels
    EXPECT_EQ(screen_.texts[1].text, "yyyyyy");
    EXPECT_EQ(widths, std::vector<int>{94});
}

}  // namespace
