/*
 * Hands each terrain number on unchanged; -1 drops the current map.
 */
#include "units/roads/road_map_builder.h"

#include "units/roads/road_files.h"

namespace AI {

void ROAD_MAP_BUILDER::TerrainNumber(int terrain) {
    OnTerrainNumber(terrain);
}

}  // namespace AI
