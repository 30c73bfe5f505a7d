/*
 * Drives the mission's world time with a calendar the tests set by hand and a fake world clock
 * that records the starts, updates and skies it receives. A game definition supplies the start
 * date, time and speeds; InitFromGame passes them on, and UpdateTimer then returns the tick of its
 * next call, or 0 when there is none.
 */
#include "mission/core/mission_world_time.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"
#include "mission/testing/fake_world_clock.h"

namespace {

// One static second serves every test here, so a test that depends on its value has to set it
// before the clock is made.
std::uint32_t& Calendar() {
    static std::uint32_t second = 0;
    return second;
}
std::uint32_t CalendarNow() {
    return Calendar();
}

// A definition starting on 22 June 1941 at 04:30 (made with the flight
// model's options at hand, as the program makes them).
std::unique_ptr<GAME_DEF> Definition(float timeSpeed) {
    FAKE_PHYSICS_OPTIONS physics;
    // The options are a local object, so they are removed again before this function returns;
    // otherwise a dangling registration would remain.
    GAME::Install<PHYSICS_OPTIONS>(physics);
    auto made = std::make_unique<GAME_DEF>();
    GAME::Remove<PHYSICS_OPTIONS>();
    GAME_DEF& d = *made;
    d.day = 22;
    d.month = 6;
    d.year = 1941;
    d.hour = 4;
    d.minute = 30;
    d.timeSpeed = timeSpeed;
    d.nightSpeed = 2.0f;
    return made;
}

}  // namespace

TEST(MissionWorldTime, TheClockStartsFromTheDefinitionAndRunsOnItsTimer) {
    GAME_TESTING::FAKE_WORLD_CLOCK clock;
    MISSION_LOOP::MISSION_WORLD_TIME time(&CalendarNow);
    EXPECT_EQ(time.UpdateTimer(clock, 100), 0u) << "nothing before the clock is made";
    EXPECT_TRUE(clock.updates.empty());

    // Past the 2036 wrap of the calendar seconds.
    Calendar() = 0xFFFFFF00u;
    const std::unique_ptr<GAME_DEF> definition = Definition(4.0f);
    time.InitFromGame(clock, *definition, false);
    ASSERT_EQ(clock.starts.size(), 1u);
    const WORLD_CLOCK_START& start = clock.starts[0];
    EXPECT_EQ(start.day, 22);
    EXPECT_EQ(start.month, 6);
    EXPECT_EQ(start.year, 1941);
    EXPECT_EQ(start.hour, 4);
    EXPECT_EQ(start.minute, 30);
    EXPECT_EQ(start.timeSpeed, 4.0f);
    EXPECT_EQ(start.nightSpeed, 2.0f);
    EXPECT_EQ(start.startTick, 0xFFFFFF00u);
    // At time speed 4, two game minutes last 120000 / 4 = 30000 ms.
    EXPECT_EQ(time.PeriodMs(), 30000u) << "two game minutes of daylight";

    Calendar() = 0x00000040u;  // 320 seconds later, across the wrap
    // The next call falls one period after the given tick, 1000 + 30000. The 320 seconds are 5.33
    // minutes, which takes the recorded sky from minute 30 to 35.
    EXPECT_EQ(time.UpdateTimer(clock, 1000), 31000u);
    ASSERT_EQ(clock.skies.size(), 1u);
    EXPECT_EQ(clock.skies[0].minute, 35);
    EXPECT_DOUBLE_EQ(clock.latitude, static_cast<double>(definition->latitude));
    EXPECT_DOUBLE_EQ(clock.longitude, static_cast<double>(definition->longitude));
}

TEST(MissionWorldTime, OnlineTheFirstClockStaysAndAStandingClockHasNoTimer) {
    GAME_TESTING::FAKE_WORLD_CLOCK clock;
    MISSION_LOOP::MISSION_WORLD_TIME time(&CalendarNow);
    time.InitFromGame(clock, *Definition(1.0f), true);
    time.InitFromGame(clock, *Definition(2.0f), true);
    ASSERT_EQ(clock.starts.size(), 1u) << "once a session";
    // The false flag replaces the clock even on an object that has already kept one through an
    // online session.
    time.InitFromGame(clock, *Definition(0.005f), false);
    ASSERT_EQ(clock.starts.size(), 2u) << "offline each mission makes its own";
    EXPECT_EQ(time.PeriodMs(), 0u);
    EXPECT_EQ(time.UpdateTimer(clock, 5000), 0u) << "updated once, then no further call";
    EXPECT_EQ(clock.updates.size(), 1u);
}

TEST(MissionWorldTime, TheSystemCalendarCountsFrom1900) {
    MISSION_LOOP::MISSION_WORLD_TIME time;
    // 1 January 2024 is 3913056000 seconds after 1 January 1900.
    EXPECT_GE(time.CalendarNow(), 3913056000u);
}
