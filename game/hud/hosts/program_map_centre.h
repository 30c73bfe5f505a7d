#pragma once

// The centre of the in-flight map's view (world units, rounded) and the
// map scale, as the network's view report sends them; false while no
// in-flight map view exists (a film's map does not count).

#include <cstdint>

namespace HUD {

bool InFlightMapCentre(std::int32_t& x, std::int32_t& y, float& scale);

}  // namespace HUD
