#pragma once

// Rounding to the nearest whole number, halves away from zero: the result
// of std::lround without its library call, for the writers' hot paths.

#include <cmath>
#include <cstdint>

namespace FILM {

inline long RoundHalfAway(float value) {
    // Below 2^30 the value and a half add up exactly in double (at most 32
    // significant bits), so truncating the sum moves halves away from zero;
    // no branch on the value, which changes every frame in the writers.
    if (std::fabs(value) < 1073741824.0f) {
        const double shifted = static_cast<double>(value) + std::copysign(0.5, static_cast<double>(value));
        return static_cast<long>(shifted);
    }
    return std::lround(value);
}

// The low byte of a value, as the one-byte fields of the records take it.
inline std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace FILM
