#pragma once

// Rounding to the nearest whole number, halves away from zero: the result
// of std::lround without its library call, for the writers' hot paths.

#include <cmath>
#include <cstdint>

namespace FILM {

inline long RoundHalfAway(float value) {
    // Below 2^30 the truncation and the fraction left by it are exact.
    if (value > -1073741824.0f && value < 1073741824.0f) {
        // Without branches: the writers round values that change every frame.
        const int whole = static_cast<int>(value);
        const float fraction = value - static_cast<float>(whole);
        return long{whole} + static_cast<long>(fraction >= 0.5f) - static_cast<long>(fraction <= -0.5f);
    }
    return std::lround(value);
}

// The low byte of a value, as the one-byte fields of the records take it.
inline std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace FILM
