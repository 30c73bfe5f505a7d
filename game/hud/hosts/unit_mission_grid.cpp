/*
 * Turns a world position into the square number and the grid text that missions use, testing the
 * world size first so that neither call reaches the grid's fatal error.
 */
#include "hud/hosts/unit_mission_grid.h"

#include "hud/map_coords.h"
#include "hud/map_world.h"

namespace HUD {

int UnitMissionSquare(const VECTOR3& position) {
    const int size2 = MAPI::MAP_WORLD::Current().Constants().worldSize2;
    if (size2 < 11 || size2 > 30)
        return -1;
    int row = 0, column = 0;
    MapCellOf(position, size2, row, column);
    // For size 18 a row has 128 squares, so row 3, column 5 gives 3 * 128 + 5 = 389.
    return (row << (size2 - 11)) + column;
}

std::string UnitMissionReference(const VECTOR3& position) {
    return MapGridAssigned() ? std::string(MapCoordToText(position)) : std::string();
}

}  // namespace HUD
