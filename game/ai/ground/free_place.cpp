/*
 * Searches in two passes: obstacles overlapping the footprint where it stands push at once, and
 * the others wait as candidates that are tested again after the place has moved. The first push
 * settles a direction which later pushes keep to. Only the centre moves; the footprint's heading
 * and extents stay as given.
 */
#include "ai/ground/free_place.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AI {
namespace {

// Growing the obstacle lets the footprint be handled as a point: its centre on the grown edge.
RECT2D Grown(RECT2D rect, float clearance) {
    rect.across += clearance;
    rect.along += clearance;
    return rect;
}

}  // namespace

RECT2D ObstacleRect(const GROUND_OBSTACLE& obstacle) {
    const VECTOR3 centre = obstacle.ObstacleCentre();
    const VECTOR3 half = obstacle.ObstacleHalfExtents();
    const VECTOR3 forward = obstacle.ObstacleDirection();
    RECT2D rect;
    rect.centre = VEC2{centre.x, centre.y};
    const float length2 = forward.x * forward.x + forward.y * forward.y;
    if (length2 > 0.00001f) {
        const float length = std::sqrt(length2);
        rect.heading = VEC2{forward.x / length, forward.y / length};
    }
    rect.across = half.x;
    rect.along = half.y;
    return rect;
}

VEC2 FindFreePlace(const BARRIER_TREE& obstacles, const RECT2D& footprint, const GROUND_OBSTACLE* self) {
    RECT2D place = footprint;
    // The half diagonal is the footprint's farthest reach at any heading. Half extents 3 and 4
    // give 5 + 2 = 7.
    const float clearance =
        std::sqrt(footprint.across * footprint.across + footprint.along * footprint.along) + kFreePlaceMargin;
    std::vector<RECT2D> candidates;
    VEC2 direction{};
    bool haveDirection = false;
    bool pushed = false;
    const auto pushOut = [&](const RECT2D& obstacle) {
        const RECT2D grown = Grown(obstacle, clearance);
        // Choosing the nearest exit each time could send the place back and forth between two
        // neighbours.
        if (haveDirection) {
            PushOutAlong(grown, place.centre, direction);
        } else {
            PushOutNearest(grown, place.centre, direction);
            haveDirection = true;
        }
        pushed = true;
    };
    for (const GROUND_OBSTACLE* obstacle :
         obstacles.FindNear(footprint.centre.x, footprint.centre.y, kFreePlaceReach)) {
        if (obstacle == self)
            continue;
        const RECT2D rect = ObstacleRect(*obstacle);
        if (RectanglesOverlap(place, rect))
            pushOut(rect);
        else
            candidates.push_back(rect);
    }
    // Only a push can cause new overlaps, so a round without one ends the search. A candidate is
    // erased when it pushes, which bounds the rounds.
    while (!candidates.empty() && pushed) {
        pushed = false;
        for (auto it = candidates.begin(); it != candidates.end();) {
            if (RectanglesOverlap(place, *it)) {
                pushOut(*it);
                it = candidates.erase(it);
            } else {
                ++it;
            }
        }
    }
    return place.centre;
}

}  // namespace AI
