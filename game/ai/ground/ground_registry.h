/*
 * Hands each registry call to one of two trees it owns, one for targets and one for obstacles, and
 * keeps no other state. The two filings are independent: an object filed in both has to be taken
 * out of both.
 */
#pragma once

// AI::GROUND_REGISTRY: the units' target tree and obstacle tree as the
// world's ground objects file themselves in them (GROUND_REGISTRIES, which
// the shell installs).

#include "ai/ground/barrier_tree.h"
#include "ai/ground/target_tree.h"

namespace AI {

class GROUND_REGISTRY : public GROUND_REGISTRIES {
public:
    void RegisterTarget(GROUND_TARGET& target, const VECTOR3& position) override {
        targets.Register(target, position);
    }
    void UnregisterTarget(GROUND_TARGET& target) override { targets.Unregister(target); }
    bool IsTargetRegistered(const GROUND_TARGET& target) const override {
        return targets.IsRegistered(target);
    }
    void DropWatchers(const GROUND_TARGET& target) override { targets.DropWatchers(target); }
    void InsertObstacle(GROUND_OBSTACLE& obstacle) override { obstacles.Insert(obstacle); }
    // The obstacle tree's index holds plain pointers, so an obstacle has to be removed before it
    // is destroyed.
    void RemoveObstacle(GROUND_OBSTACLE& obstacle) override { obstacles.Unregister(obstacle); }
    bool IsObstacleRegistered(const GROUND_OBSTACLE& obstacle) const override {
        return obstacles.IsRegistered(obstacle);
    }
    VECTOR3 FreePlaceFor(const GROUND_OBSTACLE& footprint) const override;
    std::vector<GROUND_TARGET*> FindTargets(const VECTOR3& centre, float range,
                                            unsigned sideMask) const override {
        return targets.FindInRange(centre, range, sideMask);
    }
    int TargetCount() const override { return targets.Count(); }
    int ObstacleCount() const override { return obstacles.Count(); }

    // Public, so code that holds the registry itself can query the trees directly, for instance
    // with FindNear.
    GRDTARGET_TREE targets;
    BARRIER_TREE obstacles;
};

}  // namespace AI
