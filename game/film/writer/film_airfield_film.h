#pragma once

// The airfields' way into the film being recorded (AIRFIELD_FILM, which
// the shell installs): a deck recorded on its own written as record 93
// when made and again when it goes (only while the film holds it), and a
// changed usable state as record 92. FloatAirfieldSample gives the values
// record 93 takes of a deck.

#include "film/samples/film_vessel_samples.h"
#include "world/airfield/airfield_film.h"

namespace FILM {

FLOAT_AIRFIELD_SAMPLE FloatAirfieldSample(const TERRAIN_WORLD::FLOAT_AF& airfield);

class FILM_AIRFIELD_FILM : public AIRFIELD_FILM {
public:
    void FloatAirfieldMade(const TERRAIN_WORLD::FLOAT_AF& airfield) override;
    void FloatAirfieldGone(const TERRAIN_WORLD::FLOAT_AF& airfield) override;
    void StateChanged(int airfield, int state, int previous) override;
};

}  // namespace FILM
