#pragma once

// The map-icon atlas of the game data: 4 x 4 icons of 16 x 16 pixels drawn
// in code, a white colour picture (the map tints each icon) and a grey alpha
// picture holding the shapes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

inline constexpr int kMapIconSide = 16;
inline constexpr int kMapAtlasSide = 4 * kMapIconSide;

// Coverage (0 or 255) of the atlas pixel, rows top-down.
std::uint8_t MapIconCoverage(int x, int y);

// (archive path, picture bytes) of "JPG\MapIcons.bmp" and
// "JPG\MapIconsAlpha.bmp", written by the given encoder of 0xAARRGGBB
// top-down pixels.
using PICTURE_ENCODER = std::string (*)(const std::vector<std::uint32_t>& pixels, int width, int height);
std::vector<std::pair<std::string, std::string>> MakeMapIcons(PICTURE_ENCODER encode);

}  // namespace VEXDATA
