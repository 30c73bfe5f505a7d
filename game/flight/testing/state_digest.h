#pragma once

// A digest of a flight model's whole state for the determinism checks:
// position, velocities, rates, attitude, forces, controls, engines, fuel,
// sections, flags, counters and every element of the tree, taken value by
// value (the bits of each number, never the padding between them).

#include <cstdint>

#include "flight/model/plane_physics.h"

namespace FLIGHT_TESTING {

std::uint64_t StateDigest(const PLN_PHYS& model);

}  // namespace FLIGHT_TESTING
