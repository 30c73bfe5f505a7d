#pragma once

// PROTO_SKY: the observer's sky, the Sun and the Moon computed in that
// order for each update, the star catalogue and the rotation that carries
// catalogue directions (right ascension, declination) into the local frame
// (east, north, up).

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "sky/astrology.h"
#include "sky/stars/star_catalogue.h"

namespace ASTROLOGY {

class PROTO_SKY {
public:
    // Reads the catalogue (none when the file is missing).
    explicit PROTO_SKY(const CORE::STRING& catalogue);
    // A sky over given stars (tests, tools).
    explicit PROTO_SKY(CORE::ARRAY<STAR_DEF> stars);

    void Update(const OBSERVER& observer);
    // Whether a catalogue star's upper culmination is above the horizon at
    // a latitude; false for an index outside the catalogue.
    bool CanStarRise(int star, double longitude, double latitude) const;

    const OBJECT& Sun() const { return sun_; }
    const OBJECT& Moon() const { return moon_; }
    const SKY_TIME& Time() const { return time_; }
    const CORE::ARRAY<STAR_DEF>& Stars() const { return stars_; }
    const MATRIX4& StarRotation() const { return starRotation_; }
    bool Updated() const { return updated_; }

private:
    void ResetBodies();

    OBJECT sun_;
    OBJECT moon_;
    SKY_TIME time_;
    CORE::ARRAY<STAR_DEF> stars_;
    MATRIX4 starRotation_{};
    bool updated_ = false;
};

}  // namespace ASTROLOGY
