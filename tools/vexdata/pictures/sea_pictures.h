#pragma once

// The sea's pictures, loose files of the program's folder under "K_MAPS\":
// the deep water's colour "K_MAPS\DeepSea.jpg" (blue-green with a faint
// swell, repeating without a seam), the animated normals of its ripples
// "K_MAPS\SeaBamp_Normals.ifl" (kSeaNormalFrames frames, each a normal map
// whose texels hold (n + 1) / 2, z up, the waves moving on a step a frame
// and wrapping at the side) and the fine ripple picture the sea squares'
// stage 7 names, "K_MAPS\SeaFineTexture.ifl" (one mid-grey frame, drawn
// as a second map where the renderer has no water).

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

inline constexpr int kSeaPictureSide = 128;
inline constexpr int kSeaNormalSide = 64;
inline constexpr int kSeaNormalFrames = 8;
inline constexpr char kDeepSeaPicture[] = "K_MAPS\\DeepSea.jpg";
inline constexpr char kSeaFinePicture[] = "K_MAPS\\SeaFineTexture.ifl";

// (path with '\' separators, bytes) of every sea picture and list.
std::vector<std::pair<std::string, std::string>> MakeSeaPictures();

}  // namespace VEXDATA
