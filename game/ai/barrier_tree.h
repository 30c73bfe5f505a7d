#pragma once

// AI::BARRIER_TREE: the obstacles of ground movement, filed by the
// 256-unit square of their centre; a query finds the ones whose turned box
// may reach a point.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/ground_registries.h"

namespace AI {

class BARRIER_TREE {
public:
    static constexpr int kCellShift = 8;

    // Files the obstacle at its centre's cell; a filed one is filed afresh.
    void Insert(GROUND_OBSTACLE& obstacle);
    void Unregister(GROUND_OBSTACLE& obstacle);
    bool IsRegistered(const GROUND_OBSTACLE& obstacle) const { return cellOf_.count(&obstacle) != 0; }
    int Count() const { return static_cast<int>(cellOf_.size()); }

    // The filed obstacles whose box, turned by its direction, holds the
    // point (x and y), the margin added to every side.
    std::vector<GROUND_OBSTACLE*> FindAt(const VECTOR3& point, float margin) const;

    // The filed obstacles whose centre lies within reach of (x, y) on both
    // axes, in the order of their cells.
    std::vector<GROUND_OBSTACLE*> FindNear(float x, float y, float reach) const;

private:
    static std::uint64_t CellOf(float x, float y);

    std::unordered_map<std::uint64_t, std::vector<GROUND_OBSTACLE*>> cells_;
    std::unordered_map<const GROUND_OBSTACLE*, std::uint64_t> cellOf_;
    // The largest half diagonal filed: how far from its cell a box reaches.
    float reach_ = 0.0f;
};

}  // namespace AI
