#pragma once

// The trains as a film records them: the lead car's place on its line
// (line, point, backward flag, the offset's bits), the locomotive and the
// cars behind the lead car by their object numbers, the motion mode and
// speed, and the dead and burning cars. Keyed by the train itself, at the
// start of a film and when one enters or leaves the game during it.

#include <vector>

#include "film/writer/film_live_world.h"

namespace AI {
class TRAIN;
}

namespace SORTIE {

FILM::TRAIN_SAMPLE FilmTrainSample(const AI::TRAIN& train);
// The active trains with their film values.
void GatherFilmTrains(std::vector<FILM::LIVE_ENTRY<FILM::TRAIN_SAMPLE>>& trains);

}  // namespace SORTIE
