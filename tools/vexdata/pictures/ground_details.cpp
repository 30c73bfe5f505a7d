#include "ground_details.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/jpeg_codec.h"
#include "picture_bytes.h"

namespace VEXDATA {

namespace {

struct RGB {
    float r, g, b;
};

std::uint32_t Hash(int a, int b, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(b) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Value noise from 0 to 1 over cells of the size (a divisor of the side),
// its lattice wrapping at the picture's side so the picture repeats without
// a seam.
float Noise(int x, int y, int cell, std::uint32_t seed) {
    const int period = kGroundDetailSide / cell;
    const int i = x / cell, j = y / cell;
    const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
    const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
    const auto v = [&](int a, int b) { return Unit(Hash(a % period, b % period, seed)); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float south = v(i, j) + (v(i + 1, j) - v(i, j)) * sx;
    const float north = v(i, j + 1) + (v(i + 1, j + 1) - v(i, j + 1)) * sx;
    return south + (north - south) * sy;
}

// A pixel's own grain from -1 to 1.
float Grain(int x, int y, std::uint32_t seed) {
    return Unit(Hash(x, y, seed)) * 2.0f - 1.0f;
}

// A wave that repeats a whole number of times across the side.
float Wave(int at, int repeats) {
    return std::sin(6.2831853f * static_cast<float>(at * repeats) / kGroundDetailSide);
}

RGB Scaled(const RGB& c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

RGB Grass(int x, int y) {
    const float clumps = Noise(x, y, 32, 21) - 0.5f, tufts = Noise(x, y, 8, 22) - 0.5f;
    RGB c = Scaled({88, 126, 60}, 1.0f + 0.25f * clumps + 0.2f * tufts + 0.12f * Grain(x, y, 23));
    // Lighter blades here and there.
    if ((Hash(x, y, 24) & 31u) == 0)
        c = Scaled(c, 1.25f);
    return c;
}

// Furrows across the picture, their ridges lit on one side.
RGB Field(int x, int y) {
    const float furrow = Wave(y + static_cast<int>(6.0f * Noise(x, y, 64, 31)), 32);
    return Scaled({130, 134, 76},
                  1.0f + 0.14f * furrow + 0.15f * (Noise(x, y, 16, 32) - 0.5f) + 0.08f * Grain(x, y, 33));
}

// Crowns of trees: dark gaps between lit rounds.
RGB Forest(int x, int y) {
    const float crowns = Noise(x, y, 16, 41), clumps = Noise(x, y, 64, 42);
    return Scaled({36, 66, 30},
                  0.65f + 0.7f * crowns * crowns + 0.2f * (clumps - 0.5f) + 0.08f * Grain(x, y, 43));
}

// Ripples the wind left, fine grain over them.
RGB Sand(int x, int y) {
    const float ripple = Wave(x + y / 3 + static_cast<int>(10.0f * Noise(x, y, 64, 51)), 24);
    return Scaled({200, 184, 134},
                  1.0f + 0.05f * ripple + 0.06f * (Noise(x, y, 8, 52) - 0.5f) + 0.06f * Grain(x, y, 53));
}

// Wavelets crossing each other, their crests lighter.
RGB Water(int x, int y) {
    const float a = Wave(x + static_cast<int>(12.0f * Noise(x, y, 32, 61)), 16);
    const float b = Wave(y + static_cast<int>(12.0f * Noise(x, y, 32, 62)), 12);
    const float crest = std::max(0.0f, a * b);
    return Scaled({26, 58, 94}, 0.92f + 0.1f * (a + b) * 0.5f + 0.35f * crest * crest);
}

// Slabs of concrete four to a side, dark joints between them, stains and
// grain on each.
RGB Runway(int x, int y) {
    const int slab = kGroundDetailSide / 4;
    if (x % slab < 2 || y % slab < 2)
        return {92, 92, 88};
    const float tone = 0.94f + 0.08f * Unit(Hash(x / slab, y / slab, 71));
    const float stains = Noise(x, y, 32, 72);
    return Scaled({146, 146, 140},
                  tone * (1.0f - 0.18f * std::max(0.0f, stains - 0.6f) / 0.4f) + 0.05f * Grain(x, y, 73));
}

// Each surface's colour, on which its pattern is drawn.
RGB MeanColour(GROUND_DETAIL kind) {
    static const RGB colours[kGroundDetailCount] = {{88, 126, 60},   {130, 134, 76}, {36, 66, 30},
                                                    {200, 184, 134}, {26, 58, 94},   {146, 146, 140}};
    return colours[std::clamp(static_cast<int>(kind), 0, kGroundDetailCount - 1)];
}

RGB PatternAt(GROUND_DETAIL kind, int x, int y) {
    switch (kind) {
        case kDetailGrass:
            return Grass(x, y);
        case kDetailField:
            return Field(x, y);
        case kDetailForest:
            return Forest(x, y);
        case kDetailSand:
            return Sand(x, y);
        case kDetailWater:
            return Water(x, y);
        default:
            return Runway(x, y);
    }
}

std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

}  // namespace

const char* GroundDetailName(GROUND_DETAIL kind) {
    static const char* const names[kGroundDetailCount] = {"Trn01DetailGrass.jpg",  "Trn01DetailField.jpg",
                                                          "Trn01DetailForest.jpg", "Trn01DetailSand.jpg",
                                                          "Trn01DetailWater.jpg",  "Trn01DetailRunway.jpg"};
    return names[std::clamp(static_cast<int>(kind), 0, kGroundDetailCount - 1)];
}

float GroundDetailRepeat(GROUND_DETAIL kind) {
    // Metres: the runway's slabs 5 m, the trees' crowns about 4 m, the
    // furrows under a metre apart.
    static const float repeats[kGroundDetailCount] = {16.0f, 24.0f, 64.0f, 16.0f, 48.0f, 20.0f};
    return repeats[std::clamp(static_cast<int>(kind), 0, kGroundDetailCount - 1)];
}

std::vector<std::uint32_t> GroundDetailPixels(GROUND_DETAIL kind) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kGroundDetailSide) * kGroundDetailSide);
    const RGB mean = MeanColour(kind);
    // The pattern over its surface's colour, about mid grey.
    const auto grey = [](float value, float on) {
        return 128.0f * (1.0f + kGroundDetailContrast * (value / on - 1.0f));
    };
    for (int y = 0; y < kGroundDetailSide; ++y)
        for (int x = 0; x < kGroundDetailSide; ++x) {
            const RGB p = PatternAt(kind, x, y);
            const RGB c{grey(p.r, mean.r), grey(p.g, mean.g), grey(p.b, mean.b)};
            pixels.push_back(0xFF000000u | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b));
        }
    return pixels;
}

std::string GroundDetailFile(GROUND_DETAIL kind) {
    std::vector<std::uint32_t> pixels = GroundDetailPixels(kind);
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, kGroundDetailSide, kGroundDetailSide, pixels);
}

}  // namespace VEXDATA
