/*
 * Chooses the player's building target in two stages, first a hostile scene and then an object in
 * it, and steps through that scene's objects on request. Stepping falls back to a fresh pick when
 * the remembered scene or target no longer serves. Results point into the caller's scene list, so
 * they hold only while that list is alive and unchanged.
 */
#include "mission/player/building_targets.h"

#include <cmath>
#include <limits>

namespace MISSION_LOOP {

namespace {

float DistanceSquared(const POSITION& a, const POSITION& b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

bool Qualifies(const TARGET_BUILDING& object, const TARGET_VIEW& view, float range) {
    // Both sides are squared, which saves the root, and the limit itself counts: at range 100 an
    // offset of 60, 80, 0 gives 10000 and qualifies. Whether the player sees is left to the
    // callers.
    return object.standing && DistanceSquared(object.position, view.player) <= range * range;
}

bool CurrentSceneValid(const std::vector<TARGET_SCENE>& scenes, const BUILDING_TARGET& current) {
    // The remembered index may come from a longer list, so its bounds are tested before the scene
    // is read.
    return current.scene >= 0 && current.scene < static_cast<int>(scenes.size()) &&
           scenes[static_cast<std::size_t>(current.scene)].hostile;
}

}  // namespace

bool BuildingQualifies(const TARGET_BUILDING& object, const TARGET_VIEW& view, float range) {
    return PlayerSees(view) && Qualifies(object, view, range);
}

BUILDING_TARGET PickBuildingTarget(const std::vector<TARGET_SCENE>& scenes, const TARGET_VIEW& view,
                                   float range) {
    BUILDING_TARGET picked;
    if (!PlayerSees(view))
        return picked;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const float d = DistanceSquared(scenes[i].centre, view.player);
        // The range does not limit the scene, and on equal distances the earlier one stays. If
        // none of its objects qualifies, farther scenes are not tried.
        if (scenes[i].hostile && d < nearest) {
            nearest = d;
            picked.scene = static_cast<int>(i);
        }
    }
    if (picked.scene < 0)
        return picked;
    nearest = std::numeric_limits<float>::max();
    for (const TARGET_BUILDING& object : scenes[static_cast<std::size_t>(picked.scene)].objects) {
        const float d = DistanceSquared(object.position, view.player);
        if (Qualifies(object, view, range) && d < nearest) {
            nearest = d;
            picked.target = &object;
        }
    }
    return picked;
}

BUILDING_TARGET SelectBuildingTarget(const std::vector<TARGET_SCENE>& scenes, const BUILDING_TARGET& current,
                                     const TARGET_VIEW& view, float range, bool forwards) {
    if (!CurrentSceneValid(scenes, current) || !PlayerSees(view))
        return PickBuildingTarget(scenes, view, range);
    const std::vector<TARGET_BUILDING>& objects = scenes[static_cast<std::size_t>(current.scene)].objects;
    const int count = static_cast<int>(objects.size());
    BUILDING_TARGET next{current.scene, nullptr};
    int from = -1;
    for (int i = 0; i < count; ++i)
        if (&objects[static_cast<std::size_t>(i)] == current.target)
            from = i;
    if (from < 0) {
        if (count > 0 &&
            Qualifies(objects[forwards ? 0 : static_cast<std::size_t>(count - 1)], view, range)) {
            next.target = &objects[forwards ? 0 : static_cast<std::size_t>(count - 1)];
            return next;
        }
        // Just the one end object was tried; the pick may move on to another scene.
        return PickBuildingTarget(scenes, view, range);
    }
    // The last step comes back to the current target, so it stays chosen when it alone qualifies.
    for (int step = 1; step <= count; ++step) {
        // The added count keeps the index from going negative: from 0 backwards among 3, -1 % 3 is
        // -1, plus 3 gives 2, the last object.
        const int i = ((forwards ? from + step : from - step) % count + count) % count;
        if (Qualifies(objects[static_cast<std::size_t>(i)], view, range)) {
            next.target = &objects[static_cast<std::size_t>(i)];
            return next;
        }
    }
    // Nothing qualified: the target is null but the scene is kept for the next step.
    return next;
}

}  // namespace MISSION_LOOP
