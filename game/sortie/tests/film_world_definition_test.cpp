// A played film's world header: its own game definition current while it
// plays and the one before back after, the weather told, the wind made,
// the world clock started at the film's start and driven by the film clock
// both ways.

#include "sortie/film/film_world_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "mission/testing/fake_world_clock.h"
#include "world/atmosphere/world_weather.h"

namespace {

struct RECORDING_WEATHER : WORLD_WEATHER {
    std::vector<std::string> winds;
    std::vector<std::uint32_t> windClocks;
    int rebuilds = 0;
    void FreeWind(float& x, float& north) override { x = north = 0.0f; }
    float WindStrengthLimit() override { return 0.0f; }
    VECTOR3 WindAt(const VECTOR3&) override { return {}; }
    void SetWindClock(std::uint32_t clockMs) override { windClocks.push_back(clockMs); }
    bool InClouds(const VECTOR3&) override { return false; }
    float ViewRangeFactor() override { return 6.0f; }
    void ReplaceWind(const char* name, const char* parameters) override {
        winds.push_back(std::string(name) + " " + parameters);
    }
    void RebuildWeather() override { ++rebuilds; }
    void SetCloudsVisible(bool) override {}
};

FILM::WORLD_VALUES Header() {
    FILM::WORLD_VALUES w;
    w.startTime = 3900000000u;
    w.physics = 1;
    w.realism = {9, 8, 7, 6, 5};
    w.day = 22, w.month = 6, w.year = 1941, w.hour = 4, w.minute = 30, w.timeZone = 120;
    w.timeSpeed = 5.0f, w.nightSpeed = 2.0f, w.latitude = 54.5f, w.longitude = 21.25f;
    w.windName = "Constant";
    w.windParam = "(Speed=7,Dir=90)";
    w.cloudsType = 2, w.cloudsDensity = 40, w.cloudsMinHeight = 1500, w.cloudsMaxHeight = 2500, w.rain = 1;
    w.killCreditPercent = 35, w.aa = 1, w.aaQuality = 2, w.bomberGunnerQuality = 3;
    w.tankSpeed = 1.5f, w.fighterRange = 2500.0f, w.radarRange = 2.0f;
    w.oxygen = false, w.oxygenLevel1 = 4000.0f, w.headLimited = false;
    w.sidesRelated = false;
    w.camps = {1, 0, 2, 3, 4, 5, 6, 7};
    return w;
}

class FilmWorldDefinition : public ::testing::Test {
protected:
    FilmWorldDefinition() {
        GAME::Install<WORLD_CLOCK>(clock);
        GAME::Install<WORLD_WEATHER>(weather);
        auto before = std::make_unique<GAME_DEF>();
        before->name = "live";
        SetCurrentGameDef(std::move(before));
    }
    ~FilmWorldDefinition() override {
        SetCurrentGameDef(nullptr);
        GAME::Remove<WORLD_WEATHER>();
        GAME::Remove<WORLD_CLOCK>();
    }
    GAME_TESTING::FAKE_WORLD_CLOCK clock;
    RECORDING_WEATHER weather;
};

TEST_F(FilmWorldDefinition, TheHeadersDefinitionPlaysAndTheOneBeforeComesBack) {
    SORTIE::FILM_WORLD_DEFINITION film;
    film.SetClockBases(1000, 3900000010u, 0);
    film.Apply(Header(), 0);
    const GAME_DEF* d = CurrentGameDef();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->name, "live");
    EXPECT_EQ(std::make_tuple(d->day, d->month, d->year, d->hour, d->minute, d->timeZone),
              std::make_tuple(22, 6, 1941, 4, 30, 120));
    EXPECT_EQ(
        std::make_tuple(d->cloudsType, d->cloudsDensity, d->cloudsMinHeight, d->cloudsMaxHeight, d->rain),
        std::make_tuple(2, 40, 1500, 2500, 1));
    EXPECT_EQ(d->windParam, "(Speed=7,Dir=90)");
    EXPECT_EQ(d->physicsLevel, 1);
    EXPECT_EQ(d->physics[1][0], 9);
    EXPECT_EQ(std::make_tuple(d->killCreditPercent, d->aa, d->aaQuality, d->bomberGunnerQuality),
              std::make_tuple(35, 1, 2, 3));
    EXPECT_FLOAT_EQ(d->tankSpeedMult, 1.5f);
    EXPECT_FLOAT_EQ(d->rangeFighterPlane, 2500.0f);
    EXPECT_FLOAT_EQ(d->radarRangeMultiplier, 2.0f);
    EXPECT_EQ(std::make_tuple(d->oxygenAvailable, d->headMovementLimited, d->translation[0]),
              std::make_tuple(0, 0, 1));
    EXPECT_EQ(d->camps->fewerThanTwoGroups, 1) << "the film's sides are not related";
    // The weather told before and after the wind and the clock were made.
    EXPECT_EQ(weather.rebuilds, 2);
    EXPECT_EQ(weather.winds, std::vector<std::string>{"Constant (Speed=7,Dir=90)"});
    EXPECT_EQ(weather.windClocks, std::vector<std::uint32_t>{1000});
    ASSERT_EQ(clock.starts.size(), 1u);
    const WORLD_CLOCK_START& s = clock.starts[0];
    EXPECT_EQ(std::make_tuple(s.year, s.month, s.day, s.hour, s.minute, s.startTick),
              std::make_tuple(1941, 6, 22, 4, 30, 3900000000u));
    EXPECT_EQ(std::make_tuple(s.timeSpeed, s.nightSpeed), std::make_tuple(5.0f, 2.0f));
    EXPECT_EQ(clock.updates, std::vector<std::uint32_t>{3900000010u});
    EXPECT_DOUBLE_EQ(clock.latitude, 54.5);
    EXPECT_DOUBLE_EQ(clock.longitude, 21.25);
    EXPECT_EQ(film.RefreshMs(), 24000u);
    // Read again over the film's start: the same definition, the weather
    // not built again, the clock started again.
    film.Apply(Header(), 0);
    EXPECT_EQ(weather.rebuilds, 2);
    EXPECT_EQ(clock.starts.size(), 2u);

    film.End();
    ASSERT_NE(CurrentGameDef(), nullptr);
    EXPECT_EQ(CurrentGameDef()->name, "live");
    const std::size_t updates = clock.updates.size();
    film.Follow(90000);
    EXPECT_EQ(clock.updates.size(), updates) << "an ended film drives no clock";
}

// The world clock follows the film time an interval at a time, forwards
// and backwards; a standing clock is set once; the wind every 59 seconds.
TEST_F(FilmWorldDefinition, TheFilmClockDrivesTheWorldClockBothWays) {
    struct CASE {
        float speed;
        std::vector<std::int32_t> times;
        std::vector<std::uint32_t> updates;  // seconds after the calendar base
        std::vector<std::uint32_t> windClocks;
    } const cases[] = {
        {5.0f, {23999, 24000, 40000, 48000, 20000, 0}, {0, 24, 48, 20}, {0}},
        {0.01f, {24000, 100000, 0}, {0}, {0, 100000, 0}},
        {1.0f, {119999, 120000, 179000, 60000}, {0, 120}, {0, 119999, 179000, 60000}},
    };
    for (const CASE& c : cases) {
        clock.updates.clear();
        weather.windClocks.clear();
        FILM::WORLD_VALUES header = Header();
        header.timeSpeed = c.speed;
        SORTIE::FILM_WORLD_DEFINITION film;
        film.SetClockBases(0, 100, 0);
        film.Apply(header, 0);
        for (std::int32_t t : c.times) film.Follow(t);
        std::vector<std::uint32_t> updates;
        for (std::uint32_t u : clock.updates) updates.push_back(u - 100);
        EXPECT_EQ(updates, c.updates) << c.speed;
        EXPECT_EQ(weather.windClocks, c.windClocks) << c.speed;
    }
}

// A clock record moves the bases and brings the clock up at once; the
// header's unknown wind flies as a calm one; a film whose definition the
// program dropped leaves the program without one as it chose.
TEST_F(FilmWorldDefinition, ClockRecordsUnknownWindsAndADroppedDefinition) {
    FILM::WORLD_VALUES header = Header();
    header.windName = "NoSuchWind";
    SORTIE::FILM_WORLD_DEFINITION film;
    film.Apply(header, 0);
    EXPECT_EQ(CurrentGameDef()->windName, "Constant");
    EXPECT_EQ(weather.winds.back(), "Constant (Speed=0,Dir=0)");
    film.SetClockBases(500, 7000, 3000);
    EXPECT_EQ(clock.updates.back(), 7003u);
    EXPECT_EQ(weather.windClocks.back(), 3500u);
    SetCurrentGameDef(std::make_unique<GAME_DEF>());
    CurrentGameDef()->name = "next";
    film.End();
    EXPECT_EQ(CurrentGameDef()->name, "next") << "the program's own definition stays";
}

}  // namespace
