#pragma once

// The 16-bit fields of the units' network records, little-endian: a value
// cut toward zero into the field, clamped at its ends (never wrapped; not a
// number travels as 0).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace AI {

inline std::int16_t Cut16(float v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

inline void Put16(std::uint8_t* out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out[0] = static_cast<std::uint8_t>(u & 0xFF);
    out[1] = static_cast<std::uint8_t>(u >> 8);
}

inline std::int16_t Get16(const std::uint8_t* in) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
}

}  // namespace AI
