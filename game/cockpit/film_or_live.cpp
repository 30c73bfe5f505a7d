/*
 * Each accessor asks the installed source for a FILM_TIME; without a source, or when it answers
 * false, the live clock is used.
 */
#include "cockpit/film_or_live.h"

#include "base/events/game_clock.h"
#include "defs/game_def.h"
#include "prefs/game_config.h"

namespace COCKPIT {

namespace {

FILM_TIME_SOURCE g_source = nullptr;

bool Film(FILM_TIME& out) {
    return g_source != nullptr && g_source(out);
}

}  // namespace

void SetFilmTimeSource(FILM_TIME_SOURCE source) {
    g_source = source;
}

std::uint32_t GetGameTime() {
    FILM_TIME film;
    if (Film(film))
        return film.clock + static_cast<std::uint32_t>(film.timeOffset);
    return GAME::GAME_TIME::Now();
}

std::uint32_t GetWorldCalendarTime() {
    FILM_TIME film;
    if (Film(film))
        return film.clock / 1000u + film.startCalendar;
    return GetCalendarTime();
}

int GetMinuteOfDay() {
    FILM_TIME film;
    // Wraps at midnight: clock 600000 ms with start minute 1435 gives 1445 % 1440 = 5.
    if (Film(film))
        return static_cast<int>((film.clock / 60000u + static_cast<std::uint32_t>(film.startMinute)) % 1440u);
    return LocalTimeMinutes();
}

int LocalTimeMinutes() {
    // The leading :: reaches the global function; without it this would call itself.
    return ::LocalTimeMinutes();
}

}  // namespace COCKPIT
