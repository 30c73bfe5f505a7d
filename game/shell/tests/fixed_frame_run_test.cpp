// Runs on fixed frame times: the switch is for headless runs only, and on
// it every frame advances the frame clock and the game's clock by exactly
// its time, a wait for the game's next frame never sleeps, and the seeds,
// the calendar and the local clock start where they always do.

#include "shell/application/fixed_frame_run.h"

#include <gtest/gtest.h>

#include "base/events/game_clock.h"
#include "base/small_utilities.h"
#include "core/base/engine_clock.h"
#include "core/runtime/settings.h"
#include "defs/game_def.h"
#include "net/session_clock.h"
#include "prefs/game_config.h"
#include "shell/switch_values.h"

namespace {

class FixedFrameRun : public ::testing::Test {
protected:
    void TearDown() override {
        StopFixedFrameRun();
        CORE::SetSetting("fixedframe", "0");
        GAME::GAME_TIME::Reset();
    }
    static void Start(const char* milliseconds) {
        CORE::SetSetting("fixedframe", milliseconds);
        StartFixedFrameRun();
    }
};

TEST_F(FixedFrameRun, AWindowedRunRefusesTheSwitchNamingIt) {
    CORE::SetSetting("fixedframe", "0");
    EXPECT_EQ(CheckFixedFrameRun(false), "");
    CORE::SetSetting("fixedframe", "40");
    EXPECT_EQ(CheckFixedFrameRun(true), "");
    const std::string refused = CheckFixedFrameRun(false);
    EXPECT_NE(refused.find("-fixedframe"), std::string::npos) << refused;
    EXPECT_NE(refused.find("VEXGAME_HEADLESS=1"), std::string::npos) << refused;
    const char* const zero[] = {"vexgame", "-fixedframe=0"};
    EXPECT_NE(CheckSwitchValues(2, zero).find("-fixedframe"), std::string::npos) << "a time from 1 up";
    const char* const good[] = {"vexgame", "-fixedframe=40"};
    EXPECT_EQ(CheckSwitchValues(2, good), "");
}

TEST_F(FixedFrameRun, EveryFrameAdvancesTheClocksByItsTimeWithoutSleeping) {
    Start("40");
    ASSERT_TRUE(IsFixedFrameRun());
    EXPECT_EQ(g_EngineClock.time, 0.0);
    const std::uint32_t start = GAME::GAME_TIME::SystemNow();
    for (int frame = 1; frame <= 25; ++frame) AdvanceFrameClock();
    EXPECT_DOUBLE_EQ(g_EngineClock.time, 1.0);
    EXPECT_EQ(GAME::GAME_TIME::SystemNow() - start, 1000u);
    // The game's 20 ms frames: a frame of 40 ms holds two of them, and a
    // wait for the next one moves the clock on instead of sleeping.
    GAME::GAME_TIME::Start(20);
    AdvanceFrameClock();
    EXPECT_EQ(GAME::GAME_TIME::WaitNextFrame(), 40u);
    EXPECT_EQ(GAME::GAME_TIME::WaitNextFrame(), 20u) << "waited for one more";
    AdvanceFrameClock();
    EXPECT_EQ(GAME::GAME_TIME::WaitNextFrame(), 20u) << "the wait had taken this frame's first";
    EXPECT_TRUE(NET::SessionClockFrameDriven()) << "a session's waits count these frames too";
    StopFixedFrameRun();
    EXPECT_FALSE(IsFixedFrameRun());
    EXPECT_FALSE(NET::SessionClockFrameDriven());
    const std::uint32_t real = GAME::GAME_TIME::SystemNow();
    for (int frame = 0; frame < 25; ++frame) AdvanceFrameClock();
    EXPECT_LT(GAME::GAME_TIME::SystemNow() - real, 500u)
        << "the system's clock again, not a second per 25 frames";
}

TEST_F(FixedFrameRun, SeedsCalendarAndLocalClockStartAlike) {
    std::uint32_t draws[2][3] = {};
    std::uint32_t calendars[2] = {};
    int minutes[2] = {};
    for (int run = 0; run < 2; ++run) {
        GAME::TABLE_RANDOM::Reseed(12345u + static_cast<std::uint32_t>(run));  // whatever came before
        Start("40");
        for (std::uint32_t& draw : draws[run]) draw = GAME::TABLE_RANDOM::Next();
        calendars[run] = GetCalendarTime();
        minutes[run] = LocalTimeMinutes();
        StopFixedFrameRun();
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(draws[0][i], draws[1][i]);
    EXPECT_EQ(calendars[0], calendars[1]);
    EXPECT_EQ(minutes[0], 12 * 60) << "noon";
    Start("40");
    for (int frame = 0; frame < 1500; ++frame) AdvanceFrameClock();  // a minute
    EXPECT_EQ(LocalTimeMinutes(), 12 * 60 + 1);
    EXPECT_EQ(GetCalendarTime(), calendars[0] + 60u);
}

}  // namespace
