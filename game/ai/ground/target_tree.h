#pragma once

// AI::GRDTARGET_TREE: the ground targets the guns may aim at, filed in the
// spatial index by the cell of their position, with the watchers (gunners)
// aiming at each. Taking a target out tells its watchers, once, and forgets them.

#include <unordered_map>
#include <vector>

#include "ai/ground/spatial_index.h"
#include "world/ground_units/ground_registries.h"

namespace AI {

class GRDTARGET_TREE {
public:
    // Files the target; a filed one moves to the new position.
    void Register(GROUND_TARGET& target, const VECTOR3& position);
    // Out of the tree, its watchers told; nothing when not filed.
    void Unregister(GROUND_TARGET& target);
    bool IsRegistered(const GROUND_TARGET& target) const { return places_.count(&target) != 0; }
    int Count() const { return static_cast<int>(places_.size()); }

    // A watcher aims at a filed target (told when it goes); false when the
    // target is not filed.
    bool Watch(const GROUND_TARGET& target, GROUND_TARGET_WATCHER& watcher);
    void StopWatching(const GROUND_TARGET& target, GROUND_TARGET_WATCHER& watcher);
    // Tells the target's watchers and forgets them.
    void DropWatchers(const GROUND_TARGET& target);

    // The filed targets within range of the centre (horizontal distance to
    // their filed position), of any side in the mask, in the index's order.
    std::vector<GROUND_TARGET*> FindInRange(const VECTOR3& centre, float range, unsigned sideMask) const;

private:
    struct PLACE {
        QUADTREE<GROUND_TARGET>::HANDLE handle;
        VECTOR3 position;
    };

    QUADTREE<GROUND_TARGET> index_;
    std::unordered_map<const GROUND_TARGET*, PLACE> places_;
    std::unordered_map<const GROUND_TARGET*, std::vector<GROUND_TARGET_WATCHER*>> watchers_;
};

}  // namespace AI
