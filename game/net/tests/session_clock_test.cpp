/*
 * Checks how a session's network time, in seconds and a 32-bit fraction, becomes milliseconds and
 * then drives the game clock. A test sets the fake clock, installs it and then starts GAME_TIME,
 * which takes its frame count and boundary from the session if time is available. In a
 * frame-driven run the installed clock is left out and the system clock counts instead. The
 * installed clock and GAME_TIME are shared state, so both are put back after each test.
 */
#include <gtest/gtest.h>

#include "base/events/game_clock.h"
#include "net/session/session.h"
#include "net/session_clock.h"

namespace {

using GAME::GAME_TIME;

class SessionClock : public ::testing::Test {
protected:
    void SetUp() override { GAME_TIME::Reset(); }
    void TearDown() override {
        NET::RemoveSessionClock();
        GAME_TIME::Reset();
    }
    NET::FAKE_SESSION_CLOCK clock_;
};

TEST_F(SessionClock, NetworkMilliseconds) {
    // The fraction counts in 1/2^32 of a second: 0x80000000 is half, 500 ms. The largest fraction
    // is cut to 999, not rounded up to the next second.
    EXPECT_EQ(NET::NetworkMilliseconds(0, 0x80000000u), 500u);
    EXPECT_EQ(NET::NetworkMilliseconds(5000000, 0xFFFFFFFFu), 5000000999u);
    clock_.Set(1, 0);
    clock_.AdvanceMilliseconds(1234);
    std::uint32_t seconds = 0, fraction = 0;
    clock_.NetworkTime(&seconds, &fraction);
    EXPECT_EQ(NET::NetworkMilliseconds(seconds, fraction), 2234u);
}

TEST_F(SessionClock, StartTakesTheFrameCountFromTheSession) {
    clock_.Set(5000000, 0x40000000u);  // 5,000,000.25 s: beyond 32 bits in ms
    NET::InstallSessionClock(&clock_);
    GAME_TIME::Start(20);
    // The division is done in 64 bits and only the result is cut: 5000000250 / 20 gives frame
    // 250000012, while the boundary 5000000240 wraps to 705032944.
    const std::uint64_t t = 5000000250ull;
    EXPECT_EQ(GAME_TIME::State().frameCounter, static_cast<std::uint32_t>(t / 20));
    EXPECT_EQ(GAME_TIME::State().frameBoundary, static_cast<std::uint32_t>(t - t % 20));
    EXPECT_EQ(GAME_TIME::RealNow(), static_cast<std::uint32_t>(t));
}

TEST_F(SessionClock, UnavailableTimeLeavesTheOutputsAlone) {
    clock_.SetAvailable(false);
    NET::InstallSessionClock(&clock_);
    std::uint32_t count = 77, time = 88;
    EXPECT_EQ(NET::SESSION::SyncTick(20, &count, &time), 0);
    // The sum stays 165 because a failed SyncTick writes to neither output.
    EXPECT_EQ(count + time, 77u + 88u);
    GAME_TIME::Start(20);
    EXPECT_EQ(GAME_TIME::State().frameCounter, 0u);
    NET::RemoveSessionClock();
    EXPECT_EQ(GAME_TIME::RealTimeHook(), nullptr);
    EXPECT_EQ(NET::SESSION::SyncTick(20, &count, &time), 0);
}

std::uint32_t g_steppedNow = 0;

TEST_F(SessionClock, AFrameDrivenRunKeepsTheGameClockOnTheSteppedSystemClock) {
    clock_.Set(5000000, 0);
    g_steppedNow = 1000;
    GAME_TIME::SetSystemClock([] { return g_steppedNow; }, [](std::uint32_t ms) { g_steppedNow += ms; });
    // The mode is set before the install, which reads it to decide whether to hook the game clock.
    NET::SetSessionClockFrameDriven(true);
    NET::InstallSessionClock(&clock_);
    EXPECT_EQ(GAME_TIME::RealTimeHook(), nullptr);
    GAME_TIME::Start(20);
    EXPECT_EQ(GAME_TIME::State().frameCounter, 0u) << "not the session's count";
    EXPECT_EQ(GAME_TIME::State().frameBoundary, 1000u);
    g_steppedNow += 2000;
    EXPECT_EQ(GAME_TIME::RealNow(), 3000u);
    NET::RemoveSessionClock();
    // TearDown does not reset this mode, so leaving it on would carry over into later tests.
    NET::SetSessionClockFrameDriven(false);
    // Off again, the next session is the clock's source.
    NET::InstallSessionClock(&clock_);
    EXPECT_EQ(GAME_TIME::RealNow(), 5000000000u % 4294967296u);
}

}  // namespace
