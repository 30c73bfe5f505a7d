#pragma once

// The free-place search: a new unit's footprint is pushed to the nearest
// spot where it overlaps no filed obstacle, keeping a clearance of its own
// half diagonal plus 2 m from each obstacle it was pushed out of.

#include "ai/ground/barrier_tree.h"
#include "ai/ground/ground_geometry.h"

namespace AI {

// How far from the footprint's centre obstacles are looked at, per axis.
inline constexpr float kFreePlaceReach = 100.0f;
inline constexpr float kFreePlaceMargin = 2.0f;

// The footprint's own obstacle (self), when filed, is not one to keep clear of.
VEC2 FindFreePlace(const BARRIER_TREE& obstacles, const RECT2D& footprint,
                   const GROUND_OBSTACLE* self = nullptr);

// An obstacle's footprint: its centre, its forward direction on the ground
// (normalised; y ahead when too short) and its half extents.
RECT2D ObstacleRect(const GROUND_OBSTACLE& obstacle);

}  // namespace AI
