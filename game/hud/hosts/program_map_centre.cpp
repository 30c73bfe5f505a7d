/*
 * Takes the first in-flight view that is not a film's and reports the midpoint of its edges;
 * without one the outputs stay untouched.
 */
#include "hud/hosts/program_map_centre.h"

#include <cmath>

#include "hud/map_view.h"

namespace HUD {

bool InFlightMapCentre(std::int32_t& x, std::int32_t& y, float& scale) {
    const MAPI::MAP_STATE& state = MAPI::MapState();
    for (const MAPI::MAP* map : state.views) {
        if (map == nullptr || !map->IsInFlight() || map->IsFilm())
            continue;
        // Edges 100 and 301 give 200.5, rounded to 201.
        x = static_cast<std::int32_t>(std::lround((map->x0 + map->x1) * 0.5f));
        y = static_cast<std::int32_t>(std::lround((map->y0 + map->y1) * 0.5f));
        scale = static_cast<float>(state.scale);
        return true;
    }
    return false;
}

}  // namespace HUD
