/*
 * Keeps ground targets findable by position and tells watchers when one goes. A target's place is
 * held twice, as a handle into the spatial index and as the exact position in places_, and
 * Register and Unregister change both together. Watchers hang in a separate map, which moving a
 * target leaves alone.
 */
#include "ai/ground/target_tree.h"

#include <algorithm>
#include <cmath>

namespace AI {

void GRDTARGET_TREE::Register(GROUND_TARGET& target, const VECTOR3& position) {
    const std::int32_t cx = CellOf(position.x), cy = CellOf(position.y);
    if (auto filed = places_.find(&target); filed != places_.end()) {
        // The handle Move returns replaces the stored one, since later moves and the removal go
        // through it.
        filed->second.handle = index_.Move(filed->second.handle, cx, cy);
        filed->second.position = position;
        return;
    }
    places_.emplace(&target, PLACE{index_.Insert(&target, cx, cy), position});
}

void GRDTARGET_TREE::Unregister(GROUND_TARGET& target) {
    auto filed = places_.find(&target);
    if (filed == places_.end())
        return;
    index_.Remove(filed->second.handle);
    places_.erase(filed);
    // Comes last, when the target is already unfiled: a watcher that calls Watch on it from its
    // callback gets false.
    DropWatchers(target);
}

bool GRDTARGET_TREE::Watch(const GROUND_TARGET& target, GROUND_TARGET_WATCHER& watcher) {
    if (!IsRegistered(target))
        return false;
    auto& list = watchers_[&target];
    if (std::find(list.begin(), list.end(), &watcher) == list.end())
        list.push_back(&watcher);
    return true;
}

void GRDTARGET_TREE::StopWatching(const GROUND_TARGET& target, GROUND_TARGET_WATCHER& watcher) {
    auto found = watchers_.find(&target);
    if (found == watchers_.end())
        return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), &watcher), list.end());
    if (list.empty())
        watchers_.erase(found);
}

void GRDTARGET_TREE::DropWatchers(const GROUND_TARGET& target) {
    auto found = watchers_.find(&target);
    if (found == watchers_.end())
        return;
    // Taken first: a watcher told may watch again or stop watching others.
    const std::vector<GROUND_TARGET_WATCHER*> told = std::move(found->second);
    watchers_.erase(found);
    for (GROUND_TARGET_WATCHER* watcher : told) watcher->OnTargetRemoved(target);
}

std::vector<GROUND_TARGET*> GRDTARGET_TREE::FindInRange(const VECTOR3& centre, float range,
                                                        unsigned sideMask) const {
    std::vector<GROUND_TARGET*> found;
    // Written this way round so that a NaN range is turned away along with the negative ones.
    if (!(range >= 0.0f))
        return found;
    const CELL_BOX box = CellBoxAround(centre.x, centre.y, range);
    const float range2 = range * range;
    index_.VisitBox(box, [&](GROUND_TARGET& target) {
        const VECTOR3& p = places_.at(&target).position;
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        // The box only preselects cells; this test cuts it to the circle. With range 10, an offset
        // of (6, 8) gives 100 and passes, while (8, 8) gives 128 and fails.
        if (dx * dx + dy * dy <= range2 && (target.SideBits() & sideMask) != 0)
            found.push_back(&target);
    });
    return found;
}

}  // namespace AI
