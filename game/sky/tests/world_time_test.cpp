#include "sky/world_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>

namespace {

struct CLOCK_CASE {
    int day, month, year, hour, minute;
    float speed, night;
    std::int64_t realMinutes;
    int wantDay, wantMonth, wantYear, wantHour, wantMinute;
};

TEST(WorldTime, RunsDayAndNightAtTheirSpeeds) {
    const CLOCK_CASE cases[] = {
        {22, 6, 1941, 4, 0, 1, 2, 60, 22, 6, 1941, 6, 0},
        {22, 6, 1941, 4, 0, 1, 2, 780, 22, 6, 1941, 18, 0},
        {22, 6, 1941, 4, 0, 1, 2, 1080, 23, 6, 1941, 4, 0},
        {31, 12, 1941, 23, 30, 1, 1, 30, 1, 1, 1942, 0, 0},
        {28, 2, 1940, 12, 0, 1, 1, 1440, 29, 2, 1940, 12, 0},
        {28, 2, 1941, 12, 0, 1, 1, 1440, 1, 3, 1941, 12, 0},
        {29, 2, 1940, 12, 0, 1, 1, 1440, 1, 3, 1940, 12, 0},
        {10, 7, 1943, 12, 0, 10, 1, 60, 10, 7, 1943, 22, 0},     // 360 day + 240 night minutes
        {1, 1, 1942, 10, 0, 1, 1, -1, 1, 1, 1942, 10, 0},        // before the start: the start
        {1, 1, 1942, 10, 0, 1, 1, 300000, 1, 1, 1942, 10, 0},    // past 186 days: the start
        {1, 1, 1942, 10, 0, 0.005f, 1, 600, 1, 1, 1942, 10, 0},  // standing clock
        {1, 1, 1942, 10, 0, 1, 0, 60, 1, 1, 1942, 11, 0},        // night speed 0 read as 1
        {1, 1, 1942, 10, 0, 1, -4, 1200, 2, 1, 1942, 6, 0},
    };
    for (const CLOCK_CASE& c : cases) {
        SKY::WORLD_TIME clock;
        const std::uint32_t start = 3'000'000'000u;
        clock.Init(c.year, c.month, c.day, c.hour, c.minute, c.speed, c.night, start);
        EXPECT_EQ(clock.hour, c.hour);
        clock.Update(static_cast<std::uint32_t>(start + c.realMinutes * 60 + (c.realMinutes < 0 ? 59 : 0)));
        const int got[5] = {clock.day, clock.month, clock.year, clock.hour, clock.minute};
        const int want[5] = {c.wantDay, c.wantMonth, c.wantYear, c.wantHour, c.wantMinute};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(got[k], want[k]) << c.day << "." << c.month << "." << c.year << " " << c.hour << ":"
                                       << c.minute << " +" << c.realMinutes << " field " << k;
    }
}

TEST(WorldTime, TicksWrappingTwoToTheThirtyTwoStillAdvance) {
    SKY::WORLD_TIME clock;
    const std::uint32_t start = 0xFFFFFFFFu - 30u * 60u;  // 30 minutes before the wrap
    clock.Init(1941, 6, 22, 12, 0, 1.0f, 1.0f, start);
    clock.Update(start + 90u * 60u);  // wraps past zero
    EXPECT_EQ(clock.hour, 13);
    EXPECT_EQ(clock.minute, 30);
    // One second before the start is the start.
    clock.Update(start - 1u);
    EXPECT_EQ(clock.hour, 12);
    EXPECT_EQ(clock.minute, 0);
}

// A speed from a damaged definition or film whose day would last no time
// stands the clock at its start rather than counting days past the integers.
TEST(WorldTime, ASpeedWithoutADayLengthStandsAtTheStart) {
    for (const float speed : {std::numeric_limits<float>::infinity(), 1e30f}) {
        SKY::WORLD_TIME clock;
        clock.Init(1941, 6, 22, 10, 30, speed, 2.0f, 1000u);
        clock.Update(1000u + 3600u);
        EXPECT_EQ(std::make_tuple(clock.day, clock.hour, clock.minute), std::make_tuple(22, 10, 30)) << speed;
    }
}

}  // namespace
