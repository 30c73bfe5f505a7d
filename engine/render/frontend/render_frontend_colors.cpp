// Colours in the device's order, pixel snapping and texture size limits.

#include "render/frontend/render_frontend_state.h"

namespace RENDER {

// Does nothing unless the device wants red and blue exchanged. Applying it twice gives back the
// original colour.
std::uint32_t SwapRedBlue(std::uint32_t color) {
    if (!State().swapRedBlue)
        return color;
    // Alpha and green stay in place while the two outer bytes trade positions: 0xFF112233 becomes
    // 0xFF332211.
    return (color & 0xFF00FF00u) | ((color >> 16) & 0xFFu) | ((color & 0xFFu) << 16);
}

std::uint32_t ToDeviceColor(std::uint32_t color) {
    return SwapRedBlue(color);
}

std::uint32_t MakeColor(int a, int r, int g, int b) {
    // Channels are masked, not clamped, so 256 turns into 0 and -1 into 255.
    const auto byte = [](int value) { return static_cast<std::uint32_t>(value) & 0xFFu; };
    if (State().swapRedBlue)
        return byte(a) << 24 | byte(b) << 16 | byte(g) << 8 | byte(r);
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

namespace {

// Truncation after taking 1 off negative values.
int SnapToInt(float value) {
    // The cast alone would round -0.3 up to 0; with the subtraction it gives -1.3 and then -1.
    return static_cast<int>(value < 0 ? value - 1.0f : value);
}

}  // namespace

void ScreenToPixel(VECTOR3& out, const VECTOR3& point) {
    VECTOR3 scale;
    GetPixelScale(scale);
    VECTOR3 offset;
    GetPixelCenterOffset(offset);
    // The 0.01 keeps a quotient that rounding left just under a whole number from falling into the
    // previous pixel. With scale 0.5 and offset -0.5, x = 0 gives 2.01, pixel 2, and comes out as
    // 0.5 * 1.5 - 1 = -0.25.
    const int px = SnapToInt((point.x + 1) / scale.x + 0.01f);
    const int py = SnapToInt((1 - point.y) / scale.y + 0.01f);
    out = VECTOR3{scale.x * (static_cast<float>(px) + offset.x) - 1,
                  1 - scale.y * (static_cast<float>(py) + offset.y), point.z};
}

void SetTextureSizeCallback(TEXTURE_SIZE_CALLBACK callback) {
    State().textureSizeCallback = callback;
}

void LimitTextureSize(int* width, int* height, int maximum) {
    // The callback goes first and sees the maximum as passed in; whatever size it leaves is still
    // halved below.
    if (State().textureSizeCallback != nullptr)
        State().textureSizeCallback(width, height, maximum);
    // A maximum below 1 would halve forever.
    maximum = maximum < 1 ? 1 : maximum;
    // Both sides are halved together, even the one that already fits, to hold the proportions:
    // 1024x256 with a maximum of 512 becomes 512x128. Neither side is halved below 1.
    while (*width > maximum || *height > maximum) {
        *width = *width / 2 > 0 ? *width / 2 : 1;
        *height = *height / 2 > 0 ? *height / 2 : 1;
    }
}

}  // namespace RENDER
