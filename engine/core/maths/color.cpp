#include "core/maths/color.h"

#include <cmath>

std::uint32_t ColorChannelToByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;  // also NaN
    if (scaled >= 255.0f)
        return 255;
    // The default rounding mode rounds a half to even.
    return static_cast<std::uint32_t>(std::nearbyint(scaled));
}

std::uint32_t ColorToARGB(float red, float green, float blue, float alpha) {
    return ColorChannelToByte(alpha) << 24 | ColorChannelToByte(red) << 16 | ColorChannelToByte(green) << 8 |
           ColorChannelToByte(blue);
}
