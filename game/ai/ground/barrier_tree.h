#pragma once

// AI::BARRIER_TREE: the obstacles of ground movement, filed in the spatial
// index by the cell of their centre; a query finds the ones whose turned
// box may reach a point.

#include <unordered_map>
#include <vector>

#include "ai/ground/spatial_index.h"
#include "world/ground_units/ground_registries.h"

namespace AI {

class BARRIER_TREE {
public:
    // Files the obstacle at its centre's cell; a filed one is filed afresh.
    void Insert(GROUND_OBSTACLE& obstacle);
    void Unregister(GROUND_OBSTACLE& obstacle);
    bool IsRegistered(const GROUND_OBSTACLE& obstacle) const { return filed_.count(&obstacle) != 0; }
    int Count() const { return index_.Count(); }

    // The filed obstacles whose box, turned by its direction, holds the
    // point (x and y), the margin added to every side.
    std::vector<GROUND_OBSTACLE*> FindAt(const VECTOR3& point, float margin) const;

    // The filed obstacles whose centre lies within reach of (x, y) on both
    // axes, in the index's order.
    std::vector<GROUND_OBSTACLE*> FindNear(float x, float y, float reach) const;

private:
    std::vector<GROUND_OBSTACLE*> CentresNear(float x, float y, float reach) const;

    QUADTREE<GROUND_OBSTACLE> index_;
    std::unordered_map<const GROUND_OBSTACLE*, QUADTREE<GROUND_OBSTACLE>::HANDLE> filed_;
    // The largest half diagonal filed: how far from its cell a box reaches.
    float reach_ = 0.0f;
};

}  // namespace AI
