#pragma once

// Where the gunners look for air targets. An index answers the planes in the
// world that may lie inside a search box around a point: every plane inside
// it (and perhaps others), in the order of the world's list, the order the
// nearest-plane search breaks its ties by. The planes' own index is a grid
// of the planes in the world kept up as they enter, move and leave; another
// index (the computer units' air targets) may be put in its place.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

namespace PLANES {

class PLANE;

struct AIR_TARGET_INDEX {
    virtual ~AIR_TARGET_INDEX();
    // The planes that may lie within halfSize of the centre along each of
    // the three axes, in the world list's order.
    virtual void PlanesAround(const VECTOR3& centre, float halfSize, std::vector<PLANE*>& out) = 0;
};

// The index the gunners search: the one set, or the planes' grid.
AIR_TARGET_INDEX& AirTargetIndex();
// Puts an index in the grid's place (null: the grid again); not owned.
void SetAirTargetIndex(AIR_TARGET_INDEX* index);

// The grid's upkeep, told by the plane: it entered the world's list (at
// its end), left it, or its model (its position) moved.
void NoteEnteredWorld(PLANE& plane);
void NoteLeftWorld(const PLANE& plane);
void NoteMoved(const PLANE& plane);
// The game time of a search: the grid looks again at every plane's place
// once a tick, for places changed without a note.
void NoteGameTime(std::uint32_t now);

}  // namespace PLANES
