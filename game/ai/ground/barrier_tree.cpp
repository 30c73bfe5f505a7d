/*
 * Files ground obstacles in a cell index by their centres and answers which ones lie near a point
 * or contain it. Insert also widens a shared search reach, which FindAt uses to collect candidates
 * before it tests each turned box. The tree stores plain pointers and calls through them, so an
 * obstacle must be unregistered before it is destroyed.
 */
#include "ai/ground/barrier_tree.h"

#include <algorithm>
#include <cmath>

namespace AI {

namespace {

constexpr float kWidestReach = 4096.0f;

// Works in the horizontal plane only, height being ignored, and takes the direction as having unit
// length.
bool Holds(const GROUND_OBSTACLE& obstacle, const VECTOR3& point, float margin) {
    const VECTOR3 centre = obstacle.ObstacleCentre();
    const VECTOR3 half = obstacle.ObstacleHalfExtents();
    const VECTOR3 forward = obstacle.ObstacleDirection();
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    // Forward is the box's y axis, its right-hand normal the x axis.
    const float along = dx * forward.x + dy * forward.y;
    // Facing (0, 1), a point 3 to the right gives across 3; with a half width of 2 and margin 1 it
    // is still held.
    const float across = dx * forward.y - dy * forward.x;
    return std::fabs(across) <= half.x + margin && std::fabs(along) <= half.y + margin;
}

}  // namespace

void BARRIER_TREE::Insert(GROUND_OBSTACLE& obstacle) {
    const VECTOR3 centre = obstacle.ObstacleCentre();
    const VECTOR3 half = obstacle.ObstacleHalfExtents();
    const std::int32_t cx = CellOf(centre.x), cy = CellOf(centre.y);
    if (auto filed = filed_.find(&obstacle); filed != filed_.end())
        filed->second = index_.Move(filed->second, cx, cy);
    else
        filed_.emplace(&obstacle, index_.Insert(&obstacle, cx, cy));
    // A box too wide to walk around reaches only its own neighbourhood.
    const float halfDiagonal = std::sqrt(half.x * half.x + half.y * half.y);
    // Half extents 3 and 4 put the corners 5 from the centre, so a reach of 5 covers the box at
    // any heading. Without the limit, one huge box would widen every FindAt search.
    if (halfDiagonal < kWidestReach)
        reach_ = std::max(reach_, halfDiagonal);
}

void BARRIER_TREE::Unregister(GROUND_OBSTACLE& obstacle) {
    auto filed = filed_.find(&obstacle);
    if (filed == filed_.end())
        return;
    index_.Remove(filed->second);
    filed_.erase(filed);
}

std::vector<GROUND_OBSTACLE*> BARRIER_TREE::CentresNear(float x, float y, float reach) const {
    std::vector<GROUND_OBSTACLE*> found;
    // Written as a negation so that a NaN reach is turned away along with negative ones.
    if (!(reach >= 0.0f))
        return found;
    index_.VisitBox(CellBoxAround(x, y, reach), [&](GROUND_OBSTACLE& obstacle) {
        const VECTOR3 centre = obstacle.ObstacleCentre();
        // The cells are coarser than the reach, so the centre is tested again. Cells date from the
        // last Insert while this reads the present centre; a moved obstacle has to be inserted
        // again.
        if (std::fabs(centre.x - x) <= reach && std::fabs(centre.y - y) <= reach)
            found.push_back(&obstacle);
    });
    return found;
}

std::vector<GROUND_OBSTACLE*> BARRIER_TREE::FindAt(const VECTOR3& point, float margin) const {
    // A negative margin shrinks the boxes in Holds but must not shrink the search for their
    // centres.
    const float reach = reach_ + std::max(margin, 0.0f);
    std::vector<GROUND_OBSTACLE*> found = CentresNear(point.x, point.y, reach);
    found.erase(
        std::remove_if(found.begin(), found.end(),
                       [&](const GROUND_OBSTACLE* obstacle) { return !Holds(*obstacle, point, margin); }),
        found.end());
    return found;
}

// Only centres count here: a wide box that overlaps the area with its centre outside is not
// returned.
std::vector<GROUND_OBSTACLE*> BARRIER_TREE::FindNear(float x, float y, float reach) const {
    return CentresNear(x, y, reach);
}

}  // namespace AI
