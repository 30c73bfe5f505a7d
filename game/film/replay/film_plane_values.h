#pragma once

// A film plane's control surfaces, hit points and undercarriage values as
// the film plays (records 127-136 and 144-155): the state masks with their
// base, the nine deflections with base and peak decoded by the type's
// limits, the eight hit points, and the flight model's undercarriage values
// and mounting. Either direction of play undoes the other.

#include <array>
#include <cstdint>
#include <span>

#include "film/samples/film_plane_sample.h"

namespace FILM {

struct PLANE_VALUES {
    std::uint16_t firstMask = 0, secondMask = 0, maskBase = 0;
    std::array<float, 9> deflections{};  // deflections 1-9
    std::array<float, 9> base{};
    std::array<float, 9> peak{};
    std::array<std::array<float, 3>, 8> hitPoints{};
    std::array<float, 3> gearValues{};
    std::array<float, 3> mounting{};
};

// The values of a plane just born: the deflections, bases and peaks at the
// type's extremes.
PLANE_VALUES StartPlaneValues(const PLANE_LIMITS& limits);

enum class PLANE_VALUE_RESULT { NOT_MINE, APPLIED, CLEAR_DAMAGE_EFFECTS };

// Applies one of records 127-136 and 144-155 (of its table length) to the
// values; CLEAR_DAMAGE_EFFECTS when record 127 read backwards clears the
// plane's damage effects.
PLANE_VALUE_RESULT ApplyPlaneValueRecord(PLANE_VALUES& values, std::span<const std::uint8_t> record,
                                         bool forward, const PLANE_LIMITS& limits);

}  // namespace FILM
