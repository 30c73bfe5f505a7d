/*
 * Gives the cockpit's film-or-live accessors a time source that reads the film being played. The
 * installed function is asked again on each query, so a film starting or ending is noticed without
 * a new installation.
 */
#include "sortie/film/program_film_time.h"

#include "cockpit/film_or_live.h"
#include "film/reader/film.h"

namespace SORTIE {

namespace {

PLAYING_FILM g_playing = nullptr;

bool PlayingFilmTime(COCKPIT::FILM_TIME& out) {
    return g_playing != nullptr && FilmTimeOf(g_playing(), out);
}

}  // namespace

FILM::FILM* PlayingFilm() {
    return g_playing != nullptr ? g_playing() : nullptr;
}

bool FilmTimeOf(FILM::FILM* film, COCKPIT::FILM_TIME& out) {
    // Leaves out untouched without a film, so test the result before reading it.
    if (film == nullptr)
        return false;
    const FILM::CLOCK_BASES& clock = film->Scene().Clock();
    out.clock = static_cast<std::uint32_t>(film->FilmTime());
    out.timeOffset = clock.frameTime;
    out.startCalendar = clock.calendar;
    out.startMinute = clock.startMinute;
    return true;
}

void InstallFilmTimeSource(PLAYING_FILM playing) {
    g_playing = playing;
    // A null function also withdraws the accessors' source, which puts them back on live time.
    COCKPIT::SetFilmTimeSource(playing != nullptr ? &PlayingFilmTime : nullptr);
}

}  // namespace SORTIE
