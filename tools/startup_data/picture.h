#pragma once

// A 32-bit ARGB picture in memory and its TGA file bytes (type 2,
// uncompressed, 32 bits with 8 alpha bits, rows from the bottom up).

#include <cstdint>
#include <string>
#include <vector>

namespace STARTUP_DATA {

struct PICTURE {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row from the top

    PICTURE(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// An opaque grey pixel of the level (0..255, clamped).
std::uint32_t Grey(double level);
// An opaque pixel of the colour times the level (0..1, clamped).
std::uint32_t Tinted(int red, int green, int blue, double level);

std::string TgaBytes(const PICTURE& picture);

}  // namespace STARTUP_DATA
