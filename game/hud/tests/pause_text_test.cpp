#include "hud/hosts/pause_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/events/game_clock.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "hud/tests/overlay_screen.h"

namespace {

// The notice shows in the even 200 ms steps of the system clock, also
// across the clock's wrap.
TEST(PauseText, BlinksOffEveryOther200Milliseconds) {
    const struct {
        std::uint32_t ms;
        bool shown;
    } cases[] = {{0, true},   {199, true},   {200, false},        {399, false},
                 {400, true}, {1000, false}, {0xFFFFFFFFu, true}, {0xFFFFFF37u, false}};
    for (const auto& c : cases) EXPECT_EQ(HUD::PauseTextShown(c.ms), c.shown) << c.ms;
}

std::uint32_t g_systemMs = 0;
std::uint32_t TestClock() {
    return g_systemMs;
}

// A paused frame in a shown step draws the game's text in the middle of
// the screen; one in a blinked-off step draws nothing.
TEST(PauseText, PausedFrameDrawsTheTextInTheMiddleWhileShown) {
    APP_TEST::OVERLAY_SCREEN_SCOPE scope;
    GAME::GAME_TIME::SetSystemClock(&TestClock, nullptr);
    g_systemMs = 250;
    HUD::DrawPauseText();
    EXPECT_TRUE(scope.screen.texts.empty());
    g_systemMs = 410;
    HUD::DrawPauseText();
    GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
    ASSERT_EQ(scope.screen.texts.size(), 1u);
    const APP_TEST::OVERLAY_SCREEN::TEXT& drawn = scope.screen.texts[0];
    EXPECT_EQ(drawn.text, GAME::GameText(149));
    EXPECT_EQ(drawn.x, (800 - scope.screen.GetTextWidth(0, drawn.text.c_str())) / 2);
    EXPECT_EQ(drawn.y, (600 - 10) / 2);
}

// Each mission's end logs the counts of that mission alone.
TEST(PauseText, TheCountsStartAfreshAfterEachMissionsLog) {
    struct CAPTURE : DEBUG_LOG {
        std::string text;
        void Write(const char* line) override { text += line; }
    } log;
    APP_TEST::OVERLAY_SCREEN_SCOPE scope;
    GAME::GAME_TIME::SetSystemClock(&TestClock, nullptr);
    SetDebugLog(&log);
    HUD::LogPauseText();  // what earlier tests counted goes
    log.text.clear();
    g_systemMs = 0;
    HUD::DrawPauseText();
    g_systemMs = 200;
    HUD::DrawPauseText();
    HUD::LogPauseText();
    HUD::LogPauseText();
    SetDebugLog(nullptr);
    GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
    EXPECT_NE(log.text.find("asked in 2 frames, drawn in 1, blinked off in 1; last \"" +
                            std::string(GAME::GameText(149)) + "\""),
              std::string::npos)
        << log.text;
    EXPECT_NE(log.text.find("asked in 0 frames, drawn in 0, blinked off in 0; last \"\""), std::string::npos)
        << log.text;
}

}  // namespace
