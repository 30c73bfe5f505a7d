#pragma once

// What the film's cockpit model's draw controller reads of the viewed film
// plane: its recorded flight as the cockpit of a live plane would show it.
// From the track: the height above the ground under its first recorded
// place (a live plane's altimeter reads from its airfield), the heading,
// pitch and bank of its forward and up vectors, its speed along the nose
// (the film keeps no wind: the true airspeed is the speed over ground,
// the indicated one by the standard atmosphere at its height) and its
// climb; from its records the engines, undercarriage, flaps and the
// pilot's inputs (film_cockpit_values.h). The view mode, the units
// preference and the film's world clock as live.

#include <cstdint>
#include <functional>
#include <optional>

#include "cockpit/cockpit_draw_controller.h"
#include "film/replay/film_plane_track.h"
#include "sortie/film/film_cockpit_values.h"

namespace SORTIE {

struct FILM_COCKPIT_PLANE {
    FILM::PLANE_TRACK track;
    FILM_COCKPIT_VALUES values;
    float startHeight = 0.0f;  // the ground's height under its first recorded place
    std::int32_t time = 0;     // the film time it was last placed at
    int engineCount = 1;       // its type's
};

// The flight's part of the state (no settings, no clock).
void FillFilmCockpitState(const FILM_COCKPIT_PLANE& plane, COCKPIT::CBN_DRAW_STATE& state);

class FILM_COCKPIT_SOURCE : public COCKPIT::CBN_DRAW_SOURCE {
public:
    // The plane as it is now; none once it has gone from the film.
    using PLANE_NOW = std::function<std::optional<FILM_COCKPIT_PLANE>()>;
    FILM_COCKPIT_SOURCE(PLANE_NOW plane, const COCKPIT::COCKPIT_DESCR& header)
        : plane_(std::move(plane)), header_(header) {}
    const COCKPIT::COCKPIT_DESCR& Header() const override { return header_; }
    void ReadCockpitState(COCKPIT::CBN_DRAW_STATE& state) const override;

private:
    PLANE_NOW plane_;
    const COCKPIT::COCKPIT_DESCR& header_;
};

}  // namespace SORTIE
