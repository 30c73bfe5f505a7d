/*
 * Tests the game clock and its frame waiting against a fake system clock. Time stands still unless
 * a test moves g_now or the code under test sleeps, so each wait has an exact result, and the
 * recorded sleeps show how it was reached. The fixture resets the static clock around each test
 * and installs the fake functions after the first reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/events/game_clock.h"

namespace {

using GAME::GAME_TIME;

// The fake system clock starts near the 32-bit wrap; Sleep advances it.
std::uint32_t g_now = 0;
std::vector<std::uint32_t> g_sleeps;

std::uint32_t FakeTick() {
    return g_now;
}
void FakeSleep(std::uint32_t ms) {
    g_sleeps.push_back(ms);
    g_now += ms;
}
std::uint32_t g_session = 0;
std::uint32_t SessionTick() {
    return g_session;
}

class GameClock : public ::testing::Test {
protected:
    void SetUp() override {
        GAME_TIME::Reset();
        g_now = 0xFFFFF000u;
        g_sleeps.clear();
        GAME_TIME::SetSystemClock(&FakeTick, &FakeSleep);
    }
    void TearDown() override { GAME_TIME::Reset(); }
};

TEST_F(GameClock, RealTimeWithoutHookAndSpeed) {
    EXPECT_EQ(GAME_TIME::Now(), g_now);
    const std::uint32_t start = GAME_TIME::Now();
    GAME_TIME::SetSpeed(4);
    g_now += 1000;  // crosses the wrap
    const std::uint32_t fast = GAME_TIME::Now();
    // Speed scales the time that passes while it is set: 1000 ms at speed 4 give 4000, and the 10
    // ms after the return to speed 1 add just 10.
    EXPECT_EQ(fast - start, 4000u);
    GAME_TIME::SetSpeed(1);
    EXPECT_EQ(GAME_TIME::Now(), fast) << "no jump when the speed changes";
    g_now += 10;
    EXPECT_EQ(GAME_TIME::Now() - start, 4010u);
}

TEST_F(GameClock, StartWithoutSessionCountsFromNow) {
    g_now += 123;
    GAME_TIME::Start(20);
    EXPECT_EQ(GAME_TIME::State().frameCounter, 0u);
    EXPECT_EQ(GAME_TIME::State().frameBoundary, g_now);
    EXPECT_EQ(GAME_TIME::State().started, 1);
    GAME_TIME::Stop();
    EXPECT_EQ(GAME_TIME::State().started, 0);
}

TEST_F(GameClock, WaitNextFrameAdvancesWholeFramesAndKeepsTheRest) {
    GAME_TIME::Start(20);
    const std::uint32_t start = g_now;
    g_now += 47;
    // Of the 47 ms passed, two whole frames of 20 are taken at once without sleeping. GetFrameTime
    // then answers the boundary from before this advance.
    EXPECT_EQ(GAME_TIME::WaitNextFrame(), 40u);
    EXPECT_TRUE(g_sleeps.empty());
    EXPECT_EQ(GAME_TIME::State().framesAdvanced, 2u);
    EXPECT_EQ(GAME_TIME::State().frameBoundary, start + 40);
    EXPECT_EQ(GAME_TIME::GetFrameTime(), start);
    // 7 ms carried: the next wait sleeps the 13 ms left.
    EXPECT_EQ(GAME_TIME::WaitNextFrame(), 20u);
    ASSERT_EQ(g_sleeps.size(), 1u);
    EXPECT_EQ(g_sleeps[0], 13u);
}

// An idle program rests: the last milliseconds of a frame are slept, not spun.
TEST_F(GameClock, TheLastMillisecondsOfAFrameAreSlept) {
    GAME_TIME::Start(20);
    g_now += 17;
    EXPECT_EQ(GAME_TIME::WaitNextFrame(), 20u);
    ASSERT_EQ(g_sleeps.size(), 1u);
    EXPECT_EQ(g_sleeps[0], 3u);
}

TEST_F(GameClock, FramesSinceWrapsAtSixteenBits) {
    GAME_TIME::Start(20);
    GAME_TIME::State().frameCounter = 65540;
    EXPECT_EQ(GAME_TIME::FramesSince(65530), 10);
    // The difference is read as a signed 16-bit number: 40000 frames exceed 32767 and come out as
    // 40000 - 65536 = -25536.
    EXPECT_LT(GAME_TIME::FramesSince(65540 - 40000), 0);
}

TEST_F(GameClock, ASwappedClockSourceRebasesTheFrameBoundary) {
    GAME_TIME::Start(20);
    g_session = g_now + 5000000;  // the session clock is far ahead
    GAME_TIME::SetRealTimeHook(&SessionTick);
    // Sleeping has to advance the clock that is being read, now the session clock, or the wait
    // would see no time pass. Without re-basing, the jump of 5000000 ms would count as 250000
    // frames.
    GAME_TIME::SetSystemClock(&FakeTick, [](std::uint32_t ms) {
        g_sleeps.push_back(ms);
        g_session += ms;
    });
    EXPECT_EQ(GAME_TIME::WaitNextFrame(), 20u) << "one frame, not thousands";
    for (std::uint32_t ms : g_sleeps) EXPECT_LE(ms, 20u);
    // Back to the system clock, which lies behind: re-based again.
    GAME_TIME::SetRealTimeHook(nullptr);
    GAME_TIME::SetSystemClock(&FakeTick, &FakeSleep);
    EXPECT_EQ(GAME_TIME::WaitNextFrame(), 20u);
}

}  // namespace
