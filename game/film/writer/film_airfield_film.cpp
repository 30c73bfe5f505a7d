/*
 * Passes airfield events to the current recorder and drops them when there is none. Whether the
 * film already holds a deck decides both deck events, in opposite senses, so a deck made twice or
 * gone twice adds no extra record.
 */
#include "film/writer/film_airfield_film.h"

#include "film/writer/film_writer.h"
#include "world/terrain_world/airfields.h"

namespace FILM {

FLOAT_AIRFIELD_SAMPLE FloatAirfieldSample(const TERRAIN_WORLD::FLOAT_AF& airfield) {
    FLOAT_AIRFIELD_SAMPLE sample;
    sample.id = airfield.id;
    sample.shipType = airfield.shipId;
    sample.camp = airfield.camp;
    // Only state 1 is usable; any other value reads as false.
    sample.usable = airfield.state == 1;
    sample.position = {airfield.origin.x, airfield.origin.y};
    sample.sine = airfield.axis.x;
    sample.cosine = airfield.axis.y;
    return sample;
}

void FILM_AIRFIELD_FILM::FloatAirfieldMade(const TERRAIN_WORLD::FLOAT_AF& airfield) {
    if (WRITER* film = Recorder(); film != nullptr && !film->FloatAirfieldOnItsOwn(airfield.id))
        film->WriteFloatAirfield(FloatAirfieldSample(airfield));
}

void FILM_AIRFIELD_FILM::FloatAirfieldGone(const TERRAIN_WORLD::FLOAT_AF& airfield) {
    if (WRITER* film = Recorder(); film != nullptr && film->FloatAirfieldOnItsOwn(airfield.id))
        film->WriteFloatAirfield(FloatAirfieldSample(airfield));
}

void FILM_AIRFIELD_FILM::StateChanged(int airfield, int state, int previous) {
    // A change between two unusable states, such as 2 to 0, still writes a record, with both flags
    // false.
    if (WRITER* film = Recorder())
        film->WriteRec92(airfield, state == 1, previous == 1);
}

}  // namespace FILM
