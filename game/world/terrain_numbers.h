#pragma once

// TERRAIN_NUMBERS: what the terrain world tells the parts above it that
// build on the loaded terrain (the units' road map): the number of a fully
// loaded terrain once its scenes and ground objects exist, and -1 when the
// world goes, before its scenes are freed. The units above this module
// install it; without them nothing is told.

struct TERRAIN_NUMBERS {
    static constexpr const char* kInterfaceName = "TERRAIN_NUMBERS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~TERRAIN_NUMBERS();

    virtual void TerrainNumber(int terrain) = 0;
};

// The installed receiver, null when none.
TERRAIN_NUMBERS* TerrainNumbers();
