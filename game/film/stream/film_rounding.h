#pragma once

// Rounding to the nearest whole number, halves away from zero: the result
// of std::lround without its library call, for the writers' hot paths.

#include <cmath>
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace FILM {

inline long RoundHalfAway(float value) {
#if defined(__x86_64__) || defined(_M_X64)
    // The same sum truncated by the processor's 64-bit conversion, for
    // every value: from 2^24 on each float is whole and the sum is the
    // value itself, and a value past 2^63, an infinity or a not-a-number
    // converts to the lowest long, std::lround's answer there too.
    return _mm_cvttss_si64(_mm_set_ss(value + std::copysign(0x1.fffffep-2f, value)));
#else
    // Below 2^30, adding the float just under a half (with the value's
    // sign) and truncating moves exactly the halves away from zero: a half
    // gives a sum a tie away from the next whole number, which the
    // addition's rounding to even takes, and anything under a half stays
    // under (checked against std::lround for every float in range). No
    // branch on the value, which changes every frame in the writers.
    if (std::fabs(value) < 1073741824.0f)
        return static_cast<long>(value + std::copysign(0x1.fffffep-2f, value));
    return std::lround(value);
#endif
}

// The low byte of a value, as the one-byte fields of the records take it.
inline std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace FILM
