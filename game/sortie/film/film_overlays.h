#pragma once

// The film's overlays over the default view, after the flight's own
// displays of the same kind: at information level 2 the viewed film
// plane's flight data as the flight's information text shows a plane's
// (compact or expanded as the player chose for flight; level 1 shows
// none), and, while the heading display switch is on and the view mode is
// the cockpit's (1), the plane's heading in whole degrees ("%03i", 0
// north, 90 east) centred at the top, as the full-screen radar shows a
// plane's heading. Both read the plane's recorded flight (its track and
// records, film_cockpit_source.h).

#include <string>

#include "cockpit/displays/flight_info_text.h"
#include "sortie/film/film_cockpit_source.h"

class SCREEN_MANAGER;

namespace SORTIE {

// The track's heading in whole degrees, 0 to 359.
int FilmHeadingDegrees(const FILM::PLANE_TRACK& track);
// The information text's values of a film plane: indicated speed and
// altitude above its first place in display units, its engines, gear,
// flaps and rudder from its records (no fuel, damage or stores recorded).
COCKPIT::FLIGHT_INFO_VALUES FilmFlightInfo(const FILM_COCKPIT_PLANE& plane, bool metric);

struct FILM_OVERLAY_SWITCHES {
    int infoLevel = 1;
    bool heading = false;
    int viewMode = 1;
};

// What a frame's overlays drew: whether the information text, the heading
// text ("" none), and the rows at the top they took (the status line goes
// below them).
struct FILM_OVERLAYS_DRAWN {
    bool information = false;
    std::string heading;
    int rows = 0;
};

// viewed: the plane the view follows (null: none, nothing drawn).
FILM_OVERLAYS_DRAWN DrawFilmOverlays(SCREEN_MANAGER& screen, const FILM_OVERLAY_SWITCHES& switches,
                                     const FILM_COCKPIT_PLANE* viewed);

}  // namespace SORTIE
