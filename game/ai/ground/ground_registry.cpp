/*
 * Turns the obstacle into a ground rectangle for the free-place search and keeps its own height.
 */
#include "ai/ground/ground_registry.h"

#include "ai/ground/free_place.h"

namespace AI {

VECTOR3 GROUND_REGISTRY::FreePlaceFor(const GROUND_OBSTACLE& footprint) const {
    const VEC2 place = FindFreePlace(obstacles, ObstacleRect(footprint), &footprint);
    return VECTOR3{place.x, place.y, footprint.ObstacleCentre().z};
}

}  // namespace AI
