#pragma once

// A type with dive brakes for tests: a flight-model data image given the
// dive-brake flag and the brakes' drag coefficient, in place (as a plane
// type table's file source reads it) or as a patched copy of a type's image.

#include <cstddef>
#include <string>

#include "flight/data/phys_data.h"

namespace FLIGHT_TESTING {

// Twice a fighter's drag at zero lift: the brakes hold a dive back clearly.
inline constexpr float kTestDiveBrakeDrag = 0.03f;

// False (and the image unchanged) for an image too short to hold the header.
bool FitDiveBrakes(unsigned char* image, std::size_t size, float drag = kTestDiveBrakeDrag);
// Empty for a type whose image is too short.
std::string DiveBrakeImage(const PLN_PHYS_DATA& type, float drag = kTestDiveBrakeDrag);

}  // namespace FLIGHT_TESTING
