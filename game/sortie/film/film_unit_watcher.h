#pragma once

// The film's watcher of the computer units' lives: a tank, ship or train
// entering the game while a film records is born in it, and one leaving it
// dies there with its last state, keyed as the film world gathers it (the
// unit itself).
// The shell makes one; it watches while it exists.

#include "film/samples/film_unit_sample.h"
#include "film/samples/film_vessel_samples.h"
#include "units/unit_life.h"

namespace SORTIE {

// A tank's film values now; false for a unit that is no tank.
bool FilmTankSample(AI::GAME_UNIT& unit, FILM::UNIT_SAMPLE& sample);
// A ship's film values now: type, camp, pose, speed, its flooded sections
// (their water as 0-15), its smoking damage boxes as burning points and its
// deck; false for a unit that is no ship.
bool FilmShipSample(const AI::GAME_UNIT& unit, FILM::SHIP_SAMPLE& sample);

class FILM_UNIT_WATCHER final : public AI::UNIT_LIFE_WATCHER {
public:
    FILM_UNIT_WATCHER();
    ~FILM_UNIT_WATCHER();
    FILM_UNIT_WATCHER(const FILM_UNIT_WATCHER&) = delete;
    FILM_UNIT_WATCHER& operator=(const FILM_UNIT_WATCHER&) = delete;

    void UnitEntered(AI::GAME_UNIT& unit) override;
    void UnitLeft(AI::GAME_UNIT& unit, int reason) override;
};

}  // namespace SORTIE
