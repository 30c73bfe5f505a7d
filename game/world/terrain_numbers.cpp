#include "world/terrain_numbers.h"

#include "base/interfaces.h"

TERRAIN_NUMBERS::~TERRAIN_NUMBERS() = default;

// Optional: a world loads without the units (tools, tests of the world).
TERRAIN_NUMBERS* TerrainNumbers() {
    return GAME::Installed<TERRAIN_NUMBERS>();
}
