#pragma once

// Grid coordinates: the world is cut into square cells of 2048 units; a
// place is named by its row number, a comma and its column letters
// ("10,AB"). Rows count from the north edge, columns from the west edge,
// both from 1. The texts answered live in buffers of their own that the next
// call of the same function overwrites.

#include "core/maths/vector.h"

// Whether the map's world names its size, which the grid's texts need.
bool MapGridAssigned();
// " 1, A" style text of the cell holding the position; fatal when the world
// size is not assigned.
const char* MapCoordToText(const VECTOR3& position);
// (row << (WORLD_SIZE2 - 11)) + column of the position (1-based both).
int MapCellIndex(const VECTOR3& position);
// The centre of the named cell; (-1, -1, -1) for a malformed text, which
// with report set is told to the game event log.
VECTOR3 TextToMapCoord(const char* text, bool report);
// The first coordinate found inside a longer text, converted (false: none).
bool FindMapCoordInText(const char* text, VECTOR3& out);
// Column letters (" A" .. " Z", "AA" ..) and the row label ("%2i").
const char* MapColumnLetters(int column);
const char* MapRowNumber(int row);

// The row and column (1-based) of a position for the given world size.
void MapCellOf(const VECTOR3& position, int worldSize2, int& row, int& column);
