#pragma once

// The film-or-live accessors: game time, world calendar time and minute of
// the day answer from the playing film when there is one (its clock and the
// values its world header carried), else from the live game. The program
// sets the film's source while a film plays.

#include <cstdint>

namespace COCKPIT {

// What a playing film's reader keeps of its world header, with its clock.
struct FILM_TIME {
    std::uint32_t clock = 0;  // the film clock, milliseconds
    std::int32_t timeOffset = 0;
    std::uint32_t startCalendar = 0;  // seconds since 1 January 1900
    int startMinute = 0;              // minute of the day at the film's start
};

// Fills the playing film's time; false while no film plays.
using FILM_TIME_SOURCE = bool (*)(FILM_TIME& out);
void SetFilmTimeSource(FILM_TIME_SOURCE source);

std::uint32_t GetGameTime();
// Seconds since 1 January 1900 (32-bit wrap).
std::uint32_t GetWorldCalendarTime();
int GetMinuteOfDay();
// The computer's local time of day in minutes.
int LocalTimeMinutes();

}  // namespace COCKPIT
