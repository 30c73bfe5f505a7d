#pragma once

// The loader's own settings: where the terrain's "TerrainWorld" file is
// found and how a runway object's extents are measured.

#include <functional>
#include <string>

namespace TERRAIN_WORLD {

// Put before "Trn%02i\Trn.o6\TerrainWorld" (empty: inside the archive of
// the read file system that holds "Trn%02i\Trn.o6", else the root).
std::string& TerrainWorldFolder();
std::string TerrainWorldPath(int terrain);

// The width (x extent) and length (y extent) of a runway model; false when
// the model cannot be read (the runway then has no area).
using RUNWAY_EXTENTS = std::function<bool(const char* model, float& width, float& length)>;
RUNWAY_EXTENTS& RunwayExtents();

// "novops_auto_distance" for terrain details value of maximum.
std::string NovopsAutoDistance(int value, int maximum);

}  // namespace TERRAIN_WORLD
