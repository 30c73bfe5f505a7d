/*
 * Checks the mission loop's timing helpers and surface wind against fixed numbers, calling them
 * directly with no mission running. The timing tests cover where a tick countdown ends, how often
 * polling comes due and what happens when calendar seconds overflow 32 bits. The wind test passes
 * lambdas in place of the ground; each returns a height and writes the surface normal through its
 * reference parameter.
 */
#include "mission/core/mission_timers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using MISSION_LOOP::WIND_VECTOR;

}  // namespace

TEST(MissionTimers, CountdownsEndWhenTheTickTimeReachesTheirRest) {
    // The end is reported only on the step that uses up a positive rest: 10 with a tick of 20
    // stops at 0 and returns true. A rest already at 0 or below stays untouched and returns false,
    // so one countdown can't end twice.
    const struct {
        std::int32_t rest, tickTime, after;
        bool ended;
    } cases[] = {
        {40, 20, 20, false}, {20, 20, 0, true}, {10, 20, 0, true}, {0, 20, 0, false}, {-5, 20, -5, false}};
    for (const auto& c : cases) {
        std::int32_t rest = c.rest;
        EXPECT_EQ(MISSION_LOOP::RunCountdown(rest, c.tickTime), c.ended) << c.rest;
        EXPECT_EQ(rest, c.after) << c.rest;
    }
    EXPECT_EQ(MISSION_LOOP::CountdownSeconds(1499), 1);
    EXPECT_EQ(MISSION_LOOP::CountdownSeconds(1500), 2);
    EXPECT_EQ(MISSION_LOOP::CountdownSeconds(0), 0);
}

TEST(MissionTimers, ConditionsArePolledEveryFourthFrame) {
    MISSION_LOOP::CONDITION_POLL poll;
    std::string due;
    for (int frame = 0; frame < 9; ++frame) due += poll.Due() ? 'x' : '.';
    EXPECT_EQ(due, "...x...x.");
}

TEST(MissionTimers, CalendarSecondsWrapIn2036WithoutGoingBackwards) {
    EXPECT_EQ(MISSION_LOOP::CalendarSecondsSince1900(0), 2208988800u);
    // 2036-02-07 06:28:16 UTC is calendar second 2^32.
    const std::int64_t wrap = 2085978496;
    EXPECT_EQ(MISSION_LOOP::CalendarSecondsSince1900(wrap), 0u);
    const std::uint32_t before = MISSION_LOOP::CalendarSecondsSince1900(wrap - 60);
    const std::uint32_t after = MISSION_LOOP::CalendarSecondsSince1900(wrap + 120);
    // Unsigned subtraction carries the gap across the wrap: 120 - 4294967236 is 180 modulo 2^32,
    // which is 3 minutes.
    EXPECT_DOUBLE_EQ(MISSION_LOOP::CalendarMinutesBetween(before, after), 3.0);
}

TEST(MissionTimers, SurfaceWindFollowsTheGround) {
    const WIND_VECTOR wind{6.0f, 8.0f, 3.0f};
    auto flat = [](float height) {
        // The height is captured by value because the returned lambda outlives the parameter.
        return [height](float, float, WIND_VECTOR& normal) {
            normal = {0.0f, 0.0f, 1.0f};
            return height;
        };
    };
    struct CASE {
        const char* what;
        float height;
        WIND_VECTOR expected;
    };
    const CASE cases[] = {
        {"ground 50 high: the free wind", 50.0f, {6.0f, 8.0f, 0.0f}},
        {"high ground: the free wind", 400.0f, {6.0f, 8.0f, 0.0f}},
        {"flat ground 0 high: bent along (0, 0, 1) is the free wind", 0.0f, {6.0f, 8.0f, 0.0f}},
        {"below sea level counts as 0", -20.0f, {6.0f, 8.0f, 0.0f}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const WIND_VECTOR got = MISSION_LOOP::SurfaceWindAt(100.0f, 100.0f, wind, 100.0f, flat(c.height));
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
    // A slope rising downwind bends the wind up it; the limit caps it.
    auto slope = [](float, float, WIND_VECTOR& normal) {
        const float s = std::sqrt(0.5f);
        normal = {-s, 0.0f, s};
        return 0.0f;
    };
    // Taking out the part of (10, 0, 0) along the normal leaves (5, 0, 5): the same direction as
    // the slope, about 7.07 long.
    const WIND_VECTOR up = MISSION_LOOP::SurfaceWindAt(0.0f, 0.0f, {10.0f, 0.0f, 0.0f}, 100.0f, slope);
    EXPECT_NEAR(up.x, 5.0f, 1e-4f);
    EXPECT_NEAR(up.z, 5.0f, 1e-4f);
    // The limit argument is not the resulting length itself: 4 brings the wind down to a length of
    // 2.
    const WIND_VECTOR capped = MISSION_LOOP::SurfaceWindAt(0.0f, 0.0f, {10.0f, 0.0f, 0.0f}, 4.0f, slope);
    EXPECT_NEAR(std::hypot(capped.x, capped.z), 2.0f, 1e-4f);
    // Zero wind has no direction to normalise, and a NaN would fail these exact comparisons.
    const WIND_VECTOR calm = MISSION_LOOP::SurfaceWindAt(0.0f, 0.0f, {}, 100.0f, slope);
    EXPECT_EQ(calm.x, 0.0f);
    EXPECT_EQ(calm.z, 0.0f);
}
