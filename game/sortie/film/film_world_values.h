#pragma once

// A film's world header from a game definition and the clocks at the
// recording's start: the date, time and place, the weather with its wind
// model, the arena's ground forces, ranges, radar and oxygen rules, and the
// camps' translation.

#include <ctime>

#include "film/writer/film_writer.h"

class GAME_DEF;

namespace SORTIE {

// The header of a film started at now (null definition: every default).
FILM::WORLD_VALUES FilmWorldValues(const GAME_DEF* definition, std::time_t now);

}  // namespace SORTIE
