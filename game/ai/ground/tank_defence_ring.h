#pragma once

// The ring a tank group lays round the scene it defends: whether the group
// must first drive closer, the ring's random start angle and its step
// between the tanks, each tank's place on the ring and the search box for
// ground targets. Sines come from the program's 8192-entry table.

#include <cstdint>
#include <functional>

namespace AI {

struct RING_POINT {
    float x = 0.0f, y = 0.0f;
};

// The game's sine table (base/sine_table.h); the cosine 2048 entries further.
float TableSine(float radians);
float TableCosine(float radians);

// A group farther than 1.25 x the scene's size + 150 drives closer first.
bool DefenceNeedsApproach(float distance, float sceneSize);

struct DEFENCE_RING {
    float angleOffset = 0.0f;
    float angleStep = 0.2f;
    std::uint32_t engagedMask = 0;
};

// A new layout from a draw of 0..65535 for the tanks; false (the defence
// ends) when no tank is left, so no angle is divided by a count of 0.
bool LayDefenceRing(DEFENCE_RING& ring, int tankCount, std::uint32_t draw);
// Tank i's place: the scene's centre + (cos, sin of i x step + offset) x
// (size + 50 + 170).
RING_POINT RingPlace(const DEFENCE_RING& ring, RING_POINT centre, float sceneSize, int index);
// How far the target search reaches from the centre in x and y.
float RingSearchReach(float sceneSize);

// The vector made unit length when its squared length exceeds 0.00001,
// else as it is.
RING_POINT Normalised(RING_POINT v);

// The world's surface type at a point; 1 and 6 block a tank.
using SURFACE_AT = std::function<int(float x, float y)>;
bool SurfaceBlocked(const SURFACE_AT& surfaceAt, RING_POINT p);
// Where a tank drives for its ring place: the place itself, or when that is
// blocked the edge of the blocked ground towards the free side (moved away
// from the sides of type 6), 100 on.
RING_POINT RingDestination(RING_POINT place, RING_POINT centre, const SURFACE_AT& surfaceAt);

}  // namespace AI
