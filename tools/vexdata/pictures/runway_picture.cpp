#include "runway_picture.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/jpeg_codec.h"
#include "picture_bytes.h"

namespace VEXDATA {

namespace {

constexpr float kSlab = 5.0f;         // the concrete slabs' side
constexpr float kLine = 0.9f;         // the painted lines' width
constexpr float kDash = 30.0f;        // the centre line's dash
constexpr float kDashGap = 20.0f;     // and its gap
constexpr float kThreshold = 6.0f;    // the bars start this far from the end
constexpr float kBarLength = 30.0f;   // each threshold bar's length
constexpr float kBar = 1.8f;          // its width, and the gap between two
constexpr float kTouchdown = 150.0f;  // the touchdown marks from the end
constexpr float kMarkLength = 45.0f;  // their length

struct RGB {
    float r, g, b;
};

constexpr RGB kConcrete{80.0f, 80.0f, 77.0f};
constexpr RGB kPaint{206.0f, 206.0f, 200.0f};

// A repeatable value in [0, 1) for a slab.
float SlabTone(int i, int j) {
    const std::uint32_t h =
        static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
    return static_cast<float>((h * 2654435761u) >> 8 & 0xFFFF) / 65536.0f;
}

bool Within(float q, float from, float to) {
    return q >= from && q < to;
}

// Whether the paint covers (x, y), with e the distance from the nearer end.
bool Painted(float x, float e, float halfWidth) {
    const float ax = std::fabs(x);
    if (Within(ax, halfWidth - 0.5f - kLine, halfWidth - 0.5f))
        return true;
    if (e < kThreshold)
        return false;
    const float bars = e - kThreshold;
    if (bars < kBarLength) {
        // Eight bars each side of the centre line, from 3 m out.
        const float out = ax - 3.0f;
        return out >= 0.0f && out < 16.0f * kBar && std::fmod(out, 2.0f * kBar) < kBar;
    }
    if (Within(e, kTouchdown, kTouchdown + kMarkLength) && Within(ax, 6.0f, 10.0f))
        return true;
    // The centre line's dashes from the bars' end.
    const float along = bars - kBarLength - kDashGap;
    return along >= 0.0f && ax < 0.5f * kLine && std::fmod(along, kDash + kDashGap) < kDash;
}

std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

}  // namespace

std::uint32_t RunwayColourAt(float x, float y, float width, float length) {
    const float halfWidth = 0.5f * width, halfLength = 0.5f * length;
    const float e = halfLength - std::fabs(y);
    const float sx = (x + halfWidth) / kSlab, sy = (y + halfLength) / kSlab;
    const float tone =
        0.92f + 0.12f * SlabTone(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)));
    const bool joint = sx - std::floor(sx) < 0.07f || sy - std::floor(sy) < 0.12f;
    RGB c = Painted(x, e, halfWidth) ? kPaint : kConcrete;
    float k = tone * (joint ? 0.88f : 1.0f);
    // Rubber on the touchdown zones along the wheels' tracks.
    if (Within(e, kThreshold + kBarLength, kTouchdown + 2.0f * kMarkLength) && std::fabs(x) < 8.0f)
        k *= 0.82f + 0.1f * std::fabs(x) / 8.0f;
    return 0xFF000000u | Channel(c.r * k) << 16 | Channel(c.g * k) << 8 | Channel(c.b * k);
}

std::vector<std::uint32_t> RunwayPixels(float width, float length) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kRunwayPictureWidth) * kRunwayPictureLength);
    for (int row = 0; row < kRunwayPictureLength; ++row) {
        const float y = 0.5f * length - (static_cast<float>(row) + 0.5f) / kRunwayPictureLength * length;
        for (int column = 0; column < kRunwayPictureWidth; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) / kRunwayPictureWidth * width - 0.5f * width;
            pixels.push_back(RunwayColourAt(x, y, width, length));
        }
    }
    return pixels;
}

std::string RunwayPictureFile(float width, float length) {
    std::vector<std::uint32_t> pixels = RunwayPixels(width, length);
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, kRunwayPictureWidth, kRunwayPictureLength, pixels);
}

}  // namespace VEXDATA
