#include "hud/hosts/centred_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "hud/tests/overlay_screen.h"

namespace {

// 8 pixels a character: 10 characters fit 80 pixels.
TEST(CentredLines, ALineWiderThanTheScreenIsCutAfterItsLastWholeWord) {
    APP_TEST::OVERLAY_SCREEN screen;
    const struct {
        const char* text;
        int width;
        const char* fitted;
    } cases[] = {
        {"short", 80, "short"},
        {"exactly 10", 80, "exactly 10"},
        {"one two three", 80, "one two"},
        {"one two three", 64, "one two"},
        {"one two three", 48, "one"},
        {"abcdefghijklmnop", 80, "abcdefghij"},
        {"", 80, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HUD::FitToWidth(screen, 0, c.text, c.width), c.fitted) << c.text << " " << c.width;
}

TEST(CentredLines, TheResultTextSplitsAtTheFirstBlankAfterItsMiddle) {
    const struct {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {
        {"aa bb cc dd", "aa bb", "cc dd"},
        {"abcdef gh", "abcdef", "gh"},
        {"ab cdefgh", "ab cdefgh", ""},  // no blank after the middle
        {"nospace", "nospace", ""},
    };
    for (const auto& c : cases) {
        std::string first, second;
        HUD::SplitAtMiddle(c.text, first, second);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
    }
}

// On an 800 x 600 screen with fonts 10 high: the result text on one line
// 1.5 lines above the bottom, or, wider than the screen, in two halves 3
// and 1.5 lines above it; the status line above the middle in its colour.
TEST(CentredLines, TheLinesLieWhereTheFrameShowsThem) {
    APP_TEST::OVERLAY_SCREEN_SCOPE scope;
    HUD::DrawResultText("You landed safely.");
    ASSERT_EQ(scope.screen.texts.size(), 1u);
    EXPECT_EQ(scope.screen.texts[0].y, 585);
    EXPECT_EQ(scope.screen.texts[0].x, (800 - 18 * 8) / 2);
    EXPECT_EQ(scope.screen.texts[0].colour, 14);
    scope.screen.texts.clear();
    const std::string half(60, 'a');
    HUD::DrawResultText(half + " " + half);
    ASSERT_EQ(scope.screen.texts.size(), 2u);
    EXPECT_EQ(scope.screen.texts[0].text, half);
    EXPECT_EQ(scope.screen.texts[0].y, 570);
    EXPECT_EQ(scope.screen.texts[1].y, 585);
    scope.screen.texts.clear();
    HUD::DrawStatusLine("Leaving the mission in 3", 12);
    ASSERT_EQ(scope.screen.texts.size(), 1u);
    EXPECT_EQ(scope.screen.texts[0].colour, 12);
    EXPECT_EQ(scope.screen.texts[0].y, 300 - 30);
    EXPECT_EQ(scope.screen.texts[0].x, (800 - 24 * 8) / 2);
    HUD::DrawStatusLine("", 12);
    EXPECT_EQ(scope.screen.texts.size(), 1u) << "an empty line draws nothing";
}

}  // namespace
