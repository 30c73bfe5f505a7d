/*
 * Files obstacles in a sparse grid by the cell of their centre and answers point and range queries
 * by walking the cells around a position. One map goes from cell to obstacles, the other from
 * obstacle to cell, and both must change together. A box may stick out of its cell, so the point
 * query widens its walk by the largest half diagonal seen on insertion. The grid holds plain
 * pointers and owns no obstacle, so an obstacle has to be unregistered before it is destroyed.
 */
#include "ai/barrier_tree.h"

#include <algorithm>
#include <cmath>

namespace AI {

namespace {

constexpr float kWidestReach = 4096.0f;

// Rounding down before the shift keeps cells equally wide across zero: 300 gives cell 1, while
// -0.5 becomes -1 and lands in cell -1, not 0.
std::int32_t Square(float v, int shift) {
    return static_cast<std::int32_t>(std::floor(v)) >> shift;
}

// Each half goes through the unsigned 32-bit type first; otherwise a negative y would spread its
// sign bits over x.
std::uint64_t Key(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

bool Holds(const GROUND_OBSTACLE& obstacle, const VECTOR3& point, float margin) {
    const VECTOR3 centre = obstacle.ObstacleCentre();
    const VECTOR3 half = obstacle.ObstacleHalfExtents();
    const VECTOR3 forward = obstacle.ObstacleDirection();
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    // Forward is the box's y axis, its right-hand normal the x axis.
    const float along = dx * forward.x + dy * forward.y;
    // With forward (1, 0), half extents 10 and 50 and an offset of (40, 5), along is 40 and across
    // is -5, so the point is inside. The values are true distances only if forward has length one
    // in x and y.
    const float across = dx * forward.y - dy * forward.x;
    return std::fabs(across) <= half.x + margin && std::fabs(along) <= half.y + margin;
}

}  // namespace

std::uint64_t BARRIER_TREE::CellOf(float x, float y) {
    return Key(Square(x, kCellShift), Square(y, kCellShift));
}

void BARRIER_TREE::Insert(GROUND_OBSTACLE& obstacle) {
    // Without this an obstacle filed again would remain in its old cell too and could be found
    // twice.
    Unregister(obstacle);
    const VECTOR3 centre = obstacle.ObstacleCentre();
    const VECTOR3 half = obstacle.ObstacleHalfExtents();
    const std::uint64_t cell = CellOf(centre.x, centre.y);
    cells_[cell].push_back(&obstacle);
    cellOf_[&obstacle] = cell;
    // A box too wide to walk around reaches only its own cell's neighbours.
    const float halfDiagonal = std::sqrt(half.x * half.x + half.y * half.y);
    // The half diagonal covers the box at any turn: halves of 30 and 40 give 50. The value only
    // grows, and unregistering does not lower it.
    if (halfDiagonal < kWidestReach)
        reach_ = std::max(reach_, halfDiagonal);
}

void BARRIER_TREE::Unregister(GROUND_OBSTACLE& obstacle) {
    auto filed = cellOf_.find(&obstacle);
    if (filed == cellOf_.end())
        return;
    // The stored cell is used because the obstacle may have moved since it was filed.
    auto list = cells_.find(filed->second);
    if (list != cells_.end()) {
        auto& v = list->second;
        v.erase(std::remove(v.begin(), v.end(), &obstacle), v.end());
        if (v.empty())
            cells_.erase(list);
    }
    cellOf_.erase(filed);
}

std::vector<GROUND_OBSTACLE*> BARRIER_TREE::FindAt(const VECTOR3& point, float margin) const {
    std::vector<GROUND_OBSTACLE*> found;
    // A negative margin shrinks the box in the test but not the walk. With a reach of 50, a margin
    // of 10 and x at 300, the walk covers 240 to 360, cells 0 and 1.
    const float reach = reach_ + std::max(margin, 0.0f);
    for (std::int32_t x = Square(point.x - reach, kCellShift); x <= Square(point.x + reach, kCellShift); ++x)
        for (std::int32_t y = Square(point.y - reach, kCellShift); y <= Square(point.y + reach, kCellShift);
             ++y) {
            auto list = cells_.find(Key(x, y));
            if (list == cells_.end())
                continue;
            for (GROUND_OBSTACLE* obstacle : list->second)
                if (Holds(*obstacle, point, margin))
                    found.push_back(obstacle);
        }
    return found;
}

std::vector<GROUND_OBSTACLE*> BARRIER_TREE::FindNear(float x, float y, float reach) const {
    std::vector<GROUND_OBSTACLE*> found;
    // Written as a negation so that NaN is refused as well as a negative reach.
    if (!(reach >= 0.0f))
        return found;
    for (std::int32_t cx = Square(x - reach, kCellShift); cx <= Square(x + reach, kCellShift); ++cx)
        for (std::int32_t cy = Square(y - reach, kCellShift); cy <= Square(y + reach, kCellShift); ++cy) {
            auto list = cells_.find(Key(cx, cy));
            if (list == cells_.end())
                continue;
            for (GROUND_OBSTACLE* obstacle : list->second) {
                const VECTOR3 centre = obstacle->ObstacleCentre();
                if (std::fabs(centre.x - x) <= reach && std::fabs(centre.y - y) <= reach)
                    found.push_back(obstacle);
            }
        }
    return found;
}

}  // namespace AI
