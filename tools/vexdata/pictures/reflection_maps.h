#pragma once

// The environment maps the sun's refresh switches between as small
// uncompressed DDS cubes (the GL device makes no DXT1 cube): the noon map
// "K_MAPS\NoonReflect.dds" while the sun stands high, the "auto" map
// "K_MAPS\AutoReflect.dds" otherwise. Each face is 32 texels square, one
// level, 32-bit X8R8G8B8 texels in the faces' order +X, -X, +Y, -Y, +Z, -Z;
// a texel's colour follows the height of its direction, which the water's
// programs give along the cube's y (the world's z; a cube of Direct3D's
// y-up convention): the ground below, haze at the horizon, the open sky
// above.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

inline constexpr int kReflectionMapEdge = 32;

// (path with '\' separators, DDS bytes) of both maps.
std::vector<std::pair<std::string, std::string>> MakeReflectionMaps();

}  // namespace VEXDATA
