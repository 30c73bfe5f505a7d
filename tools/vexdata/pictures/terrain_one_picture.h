#pragma once

// The ground picture of terrain 1, drawn in code over the whole 8192-unit
// world (four units a pixel, rows from the north): the sea and the lake,
// sand along the coast, forest, a patchwork of fields with hedges and
// furrows, the airbase's mown grass with its concrete runway (centre line,
// edge lines, thresholds) and apron, and the town's roofs and streets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ground_details.h"

namespace VEXDATA {

// The picture's side in pixels and its name as the ground's meshes give it:
// a picture of the start-up data's "MAPS" (one of the maps' search folders).
inline constexpr int kGroundPictureSide = 2048;
inline constexpr char kGroundPicture[] = "Trn01Ground.jpg";

// The runway of terrain 1's airbase: its centre, half width and half
// length (along the world's y).
inline constexpr float kRunwayX = -2000.0f, kRunwayY = 0.0f, kRunwayHalfWidth = 25.0f,
                       kRunwayHalfLength = 600.0f;

// The concrete apron beside the runway (half its width across x and half
// its length along y, about the runway's centre) and the strip of sand
// along the coast (the sea's cells end at kCoastX), on the land's side.
inline constexpr float kApronHalfWidth = 70.0f, kApronHalfLength = 300.0f, kSandWidth = 30.0f;
inline constexpr float kCoastX = -3072.0f;

// The detail picture of the ground at (x, y): sand on the coast's strip,
// water over the sea and the lake, the runway's concrete on the runway and
// the apron, grass on the airfield's ground, forest and fields.
GROUND_DETAIL GroundDetailAt(const std::function<int(float x, float y)>& surfaceType, float x, float y);

// The picture's pixels (0xAARRGGBB, rows top down) from the surface type at
// each place (1 sea, 3 fields, 5 forest, 6 lake).
std::vector<std::uint32_t> GroundPixels(const std::function<int(float x, float y)>& surfaceType);
// Those pixels as the JPEG file.
std::string GroundPictureFile(const std::function<int(float x, float y)>& surfaceType);

// The map screens' picture of the terrain ("Trn01\bigmap.bmp"): the
// ground's pixels, each 4 x 4 block averaged into one, as a BMP file.
inline constexpr int kMapPictureSide = kGroundPictureSide / 4;
std::string MapPictureFile(const std::function<int(float x, float y)>& surfaceType);

}  // namespace VEXDATA
