/*
 * Packs colour levels into ARGB pixels and writes a picture as TGA bytes, an 18-byte header
 * followed by four bytes a pixel.
 */
#include "picture.h"

#include <algorithm>

namespace STARTUP_DATA {

namespace {

// Rounds to nearest after clamping: 127.5 gives 128, while 255 becomes 255.5 and is cut back to
// 255, so the result fits its 8 bits.
std::uint32_t Byte(double value) {
    return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

void PutLe16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::uint32_t Grey(double level) {
    const std::uint32_t g = Byte(level);
    return 0xFF000000u | g << 16 | g << 8 | g;
}

std::uint32_t Tinted(int red, int green, int blue, double level) {
    const double l = std::clamp(level, 0.0, 1.0);
    return 0xFF000000u | Byte(red * l) << 16 | Byte(green * l) << 8 | Byte(blue * l);
}

std::string TgaBytes(const PICTURE& picture) {
    std::string out;
    out += '\0';  // no image id
    out += '\0';  // no colour map
    out += '\2';  // uncompressed true colour
    out.append(5, '\0');
    PutLe16(out, 0);  // x origin
    PutLe16(out, 0);  // y origin
    PutLe16(out, picture.width);
    PutLe16(out, picture.height);
    out += static_cast<char>(32);
    out += static_cast<char>(8);  // 8 alpha bits, bottom-left origin
    // Memory holds the top row first, but the header declares a bottom-left origin; writing in
    // memory order would turn the picture upside down.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            // TGA stores blue, green, red, alpha, which is the ARGB word from its low byte up.
            out += static_cast<char>(p & 0xFF);
            out += static_cast<char>((p >> 8) & 0xFF);
            out += static_cast<char>((p >> 16) & 0xFF);
            out += static_cast<char>((p >> 24) & 0xFF);
        }
    }
    return out;
}

}  // namespace STARTUP_DATA
