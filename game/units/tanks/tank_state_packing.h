#pragma once

// The 16-bit fields of a tank's network state: a control value (throttle,
// steering) in -1..1 travels as a whole number of 32767ths, cut towards
// zero and clamped, never wrapped; received fields are clamped to the same
// range before use.

#include <cstdint>

namespace AI {

inline std::int16_t PackUnitFloat16(float value) {
    if (!(value >= -1.0f))  // also a value that is no number
        value = value > 0 ? 1.0f : -1.0f;
    if (value > 1.0f)
        value = 1.0f;
    return static_cast<std::int16_t>(value * 32767.0f);
}

inline float UnpackUnitFloat16(std::int16_t packed) {
    const float value = static_cast<float>(packed) / 32767.0f;
    return value < -1.0f ? -1.0f : value;  // -32768 reads as -1
}

}  // namespace AI
