/*
 * Checks that the cockpit clocks follow a film while a film time source is set, and the system
 * clock otherwise.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "cockpit/film_or_live.h"
#include "defs/game_def.h"

namespace {

// PlayingFilm has no parameter for its data, so the tests hand it over here.
COCKPIT::FILM_TIME g_film;

bool PlayingFilm(COCKPIT::FILM_TIME& out) {
    out = g_film;
    return true;
}

class FilmOrLive : public ::testing::Test {
protected:
    // Without this the live test could still read the film's time.
    void TearDown() override { COCKPIT::SetFilmTimeSource(nullptr); }
};

TEST_F(FilmOrLive, AFilmsMinuteOfTheDayWrapsAt1440) {
    g_film = COCKPIT::FILM_TIME{};
    g_film.startMinute = 600;
    g_film.clock = 25u * 3600u * 1000u;  // 25 hours in
    g_film.startCalendar = 1000u;
    COCKPIT::SetFilmTimeSource(&PlayingFilm);
    // 600 + 25 * 60 = 2100 minutes, less one day of 1440 leaves 660.
    EXPECT_EQ(COCKPIT::GetMinuteOfDay(), 660);
    EXPECT_EQ(COCKPIT::GetWorldCalendarTime(), 1000u + 25u * 3600u);
    g_film.timeOffset = 5;
    EXPECT_EQ(COCKPIT::GetGameTime(), g_film.clock + 5u);
}

TEST_F(FilmOrLive, LiveCalendarTimeCountsFrom1900) {
    const auto unix = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t live = COCKPIT::GetWorldCalendarTime();
    // Unsigned wrap: subtracting 2085978496 adds 2208988800, the seconds from 1900 to 1970. A live
    // time before the first reading would wrap to a huge difference and fail.
    EXPECT_LE(live - (unix - 2085978496u), 2u);
    EXPECT_GE(COCKPIT::GetMinuteOfDay(), 0);
    EXPECT_LT(COCKPIT::GetMinuteOfDay(), 1440);
}

}  // namespace
