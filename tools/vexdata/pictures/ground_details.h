#pragma once

// The ground's detail pictures: one small picture a kind of surface (grass,
// field, forest, sand, water, runway), repeated over the ground on its own
// texture coordinates and multiplied into the ground picture (twice the
// detail's colour, so mid grey leaves the picture as it is), so that the
// ground keeps a grain close up where the ground picture's four units a
// pixel blur. Each is mid grey on the mean, its surface's pattern in light
// and shade (and a little colour) about it, and wraps without a seam.

#include <cstdint>
#include <string>
#include <vector>

namespace VEXDATA {

enum GROUND_DETAIL : int {
    kDetailGrass = 0,
    kDetailField,
    kDetailForest,
    kDetailSand,
    kDetailWater,
    kDetailRunway,
    kGroundDetailCount
};

inline constexpr int kGroundDetailSide = 256;
// How much of its surface's pattern a picture keeps (1 all of it).
inline constexpr float kGroundDetailContrast = 0.7f;

// The picture's name as the ground's meshes give it (a picture of the
// start-up data's "MAPS"), and the world units one repeat of it covers.
const char* GroundDetailName(GROUND_DETAIL kind);
float GroundDetailRepeat(GROUND_DETAIL kind);

// The picture's pixels (0xAARRGGBB, rows top down) and its JPEG file.
std::vector<std::uint32_t> GroundDetailPixels(GROUND_DETAIL kind);
std::string GroundDetailFile(GROUND_DETAIL kind);

}  // namespace VEXDATA
