#include "reflection_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace VEXDATA {

namespace {

constexpr std::uint32_t kDdsMagic = 0x20534444;  // "DDS "
constexpr std::uint32_t kHeaderSize = 124, kPixelFormatSize = 32;
constexpr std::uint32_t kCapsTexture = 0x1000, kCapsComplex = 0x8;
constexpr std::uint32_t kAllCubeFaces = 0xFE00;  // the cube flag and its six faces
constexpr std::uint32_t kRgbFormat = 0x40;
constexpr std::uint32_t kHeaderFlags = 0x100F;  // caps, height, width, pitch, pixel format

void PutWord(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct COLOUR {
    double r, g, b;
};

COLOUR Mix(const COLOUR& a, const COLOUR& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct SKY_TONES {
    COLOUR ground, haze, sky;
};

// The cube's direction of a face's texel, the face's s and t running -1..1
// across and down it. The water's programs look the cube up with the
// world's height along the cube's y (its x and z the world's x and y).
void FaceDirection(int face, double s, double t, double d[3]) {
    const double faces[6][3] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t}, {s, -1, -t}, {s, -t, 1}, {-s, -t, -1}};
    const double length = std::sqrt(faces[face][0] * faces[face][0] + faces[face][1] * faces[face][1] +
                                    faces[face][2] * faces[face][2]);
    for (int i = 0; i < 3; ++i) d[i] = faces[face][i] / length;
}

std::uint32_t Texel(const SKY_TONES& tones, double height) {
    const COLOUR c = height < 0.0 ? Mix(tones.haze, tones.ground, std::min(1.0, -height * 4.0))
                                  : Mix(tones.haze, tones.sky, std::min(1.0, std::sqrt(height)));
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255));
    };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

std::string Cube(const SKY_TONES& tones) {
    const int n = kReflectionMapEdge;
    std::string out(128 + 6 * static_cast<std::size_t>(n * n) * 4, '\0');
    PutWord(out, 0, kDdsMagic);
    PutWord(out, 4, kHeaderSize);
    PutWord(out, 8, kHeaderFlags);
    PutWord(out, 12, static_cast<std::uint32_t>(n));
    PutWord(out, 16, static_cast<std::uint32_t>(n));
    PutWord(out, 20, static_cast<std::uint32_t>(n * 4));
    PutWord(out, 28, 1);
    PutWord(out, 76, kPixelFormatSize);
    PutWord(out, 80, kRgbFormat);
    PutWord(out, 88, 32);
    PutWord(out, 92, 0x00FF0000u);
    PutWord(out, 96, 0x0000FF00u);
    PutWord(out, 100, 0x000000FFu);
    PutWord(out, 108, kCapsTexture | kCapsComplex);
    PutWord(out, 112, kAllCubeFaces);
    std::size_t at = 128;
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x, at += 4) {
                double d[3];
                FaceDirection(face, (x + 0.5) / n * 2.0 - 1.0, (y + 0.5) / n * 2.0 - 1.0, d);
                PutWord(out, at, Texel(tones, d[1]));
            }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MakeReflectionMaps() {
    // The noon sky is deeper and brighter; the "auto" one, for a lower sun, paler.
    const SKY_TONES noon{{0.30, 0.34, 0.26}, {0.86, 0.90, 0.94}, {0.36, 0.56, 0.90}};
    const SKY_TONES low{{0.22, 0.24, 0.20}, {0.80, 0.78, 0.74}, {0.48, 0.58, 0.74}};
    return {{"K_MAPS\\NoonReflect.dds", Cube(noon)}, {"K_MAPS\\AutoReflect.dds", Cube(low)}};
}

}  // namespace VEXDATA
