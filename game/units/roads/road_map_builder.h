#pragma once

// ROAD_MAP_BUILDER: the units' answer to the terrain world's TERRAIN_NUMBERS:
// builds the current road map from "Trn%02i\ROADS" and the world's scenes
// when a terrain has loaded and drops it when the world goes.

#include "world/terrain_numbers.h"

namespace AI {

class ROAD_MAP_BUILDER : public TERRAIN_NUMBERS {
public:
    void TerrainNumber(int terrain) override;
};

}  // namespace AI
