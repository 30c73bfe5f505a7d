/*
 * Stands in for the ground registries with plain maps keyed by address. Filing, removal and
 * lookups work on those maps, which tests can read directly, and construction installs the object
 * as the current interface until it is destroyed.
 */
#pragma once

// Ground registries that keep what is filed (targets with their position,
// obstacles with the centre they were filed at) and count the watchers'
// drops; installed for their lifetime.

#include <map>
#include <vector>

#include "base/interfaces.h"
#include "world/ground_units/ground_registries.h"

class RECORDING_GROUND_REGISTRIES : public GROUND_REGISTRIES {
public:
    std::map<const GROUND_TARGET*, VECTOR3> targets;
    std::map<const GROUND_OBSTACLE*, VECTOR3> obstacles;
    std::map<const GROUND_TARGET*, int> drops;
    int obstacleFilings = 0;

    RECORDING_GROUND_REGISTRIES() { GAME::Install<GROUND_REGISTRIES>(*this); }
    ~RECORDING_GROUND_REGISTRIES() override { GAME::Remove<GROUND_REGISTRIES>(); }
    // A copy would not be installed itself, yet its destructor would still remove the interface.
    RECORDING_GROUND_REGISTRIES(const RECORDING_GROUND_REGISTRIES&) = delete;
    RECORDING_GROUND_REGISTRIES& operator=(const RECORDING_GROUND_REGISTRIES&) = delete;

    void RegisterTarget(GROUND_TARGET& target, const VECTOR3& position) override {
        // Filing a target again replaces its position and keeps one entry.
        targets[&target] = position;
    }
    void UnregisterTarget(GROUND_TARGET& target) override {
        // Only a target that was really filed counts as a drop, so a second removal adds nothing.
        if (targets.erase(&target) != 0)
            ++drops[&target];
    }
    bool IsTargetRegistered(const GROUND_TARGET& target) const override {
        return targets.count(&target) != 0;
    }
    // Counts whether or not the target is filed, and leaves it filed. DropWatchers followed by
    // UnregisterTarget on a filed target makes 2.
    void DropWatchers(const GROUND_TARGET& target) override { ++drops[&target]; }
    void InsertObstacle(GROUND_OBSTACLE& obstacle) override {
        // The centre is a snapshot: an obstacle that moves keeps the old one until it is inserted
        // again. Two inserts of one obstacle leave one entry but two filings.
        obstacles[&obstacle] = obstacle.ObstacleCentre();
        ++obstacleFilings;
    }
    void RemoveObstacle(GROUND_OBSTACLE& obstacle) override { obstacles.erase(&obstacle); }
    bool IsObstacleRegistered(const GROUND_OBSTACLE& obstacle) const override {
        return obstacles.count(&obstacle) != 0;
    }
    // Nothing is pushed: the footprint keeps its centre.
    VECTOR3 FreePlaceFor(const GROUND_OBSTACLE& footprint) const override {
        return footprint.ObstacleCentre();
    }
    std::vector<GROUND_TARGET*> FindTargets(const VECTOR3& centre, float range,
                                            unsigned sideMask) const override {
        std::vector<GROUND_TARGET*> found;
        // The map is ordered by address, so the order of the results says nothing about the order
        // of filing.
        for (const auto& [target, p] : targets) {
            const float dx = p.x - centre.x, dy = p.y - centre.y;
            // Height is ignored and the edge counts: at range 5, offsets 3 and 4 give 25 <= 25, a
            // hit.
            if (dx * dx + dy * dy <= range * range && (target->SideBits() & sideMask) != 0)
                found.push_back(const_cast<GROUND_TARGET*>(target));
        }
        return found;
    }
    int TargetCount() const override { return static_cast<int>(targets.size()); }
    int ObstacleCount() const override { return static_cast<int>(obstacles.size()); }
};
