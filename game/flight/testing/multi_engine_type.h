#pragma once

// A multi-engine type for tests and benchmarks: FIGHTER1's physics image
// with two to four propeller engines on the wings and the mass, wing and
// inertias of a light bomber (class 2), made as a patched copy of the
// image; empty for an image too short to hold the header.

#include <string>

#include "flight/data/phys_data.h"

namespace FLIGHT_TESTING {

std::string MultiEngineImage(const PLN_PHYS_DATA& fighter, int engineCount);

}  // namespace FLIGHT_TESTING
