#pragma once

// The film-or-live accessors (cockpit/film_or_live.h) answer from the film
// being played: its clock with the clock bases its world header and clock
// records carried (the game time at its start, its calendar seconds and
// minute of the day).

namespace COCKPIT {
struct FILM_TIME;
}

namespace FILM {
class FILM;
}

namespace SORTIE {

using PLAYING_FILM = FILM::FILM* (*)();
// The accessors ask playing for the film (null: none plays); null live only.
void InstallFilmTimeSource(PLAYING_FILM playing);
// The film being played; null when none plays (or no source is installed).
FILM::FILM* PlayingFilm();
// The film's clock and bases; false without a film.
bool FilmTimeOf(FILM::FILM* film, COCKPIT::FILM_TIME& out);

}  // namespace SORTIE
