#pragma once

// Terrain 1's runway as one picture over its model's top: concrete slabs
// with their joints and a little tone between them, the white edge lines,
// the dashed centre line, the threshold bars and the touchdown marks at
// both ends, worn dark where the wheels touch down.

#include <cstdint>
#include <string>
#include <vector>

namespace VEXDATA {

// The picture's name as the runway's model gives it (a picture of the
// start-up data's "MAPS"); its columns run across the runway from its west
// edge, its rows along it from its north end.
inline constexpr char kRunwayPicture[] = "Trn01Runway.jpg";
inline constexpr int kRunwayPictureWidth = 128;
inline constexpr int kRunwayPictureLength = 2048;

// The colour at (x, y) metres from the runway's centre (x across, y along
// toward the north end) on a runway of the width and length.
std::uint32_t RunwayColourAt(float x, float y, float width, float length);
// The picture's pixels (0xAARRGGBB, rows top down) and its JPEG file.
std::vector<std::uint32_t> RunwayPixels(float width, float length);
std::string RunwayPictureFile(float width, float length);

}  // namespace VEXDATA
