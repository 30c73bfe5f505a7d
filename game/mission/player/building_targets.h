#pragma once

// The player's building target: the nearest scene hostile to the player's
// side, and among its standing objects the nearest within the building
// padlock range; stepping through that scene's objects with one wrap. The
// scenes and their objects are plain values the world fills.

#include <vector>

#include "mission/player/target_selection.h"

namespace MISSION_LOOP {

struct TARGET_BUILDING {
    const void* key = nullptr;
    POSITION position{};
    bool standing = true;  // its destroyed value is 0
};

struct TARGET_SCENE {
    int index = 0;
    POSITION centre{};
    bool hostile = false;  // to the player's side
    std::vector<TARGET_BUILDING> objects;
};

struct BUILDING_TARGET {
    int scene = -1;  // the current scene's index in the list, -1 none
    const TARGET_BUILDING* target = nullptr;
};

// The object stands within range of the player, who sees out of the clouds.
bool BuildingQualifies(const TARGET_BUILDING& object, const TARGET_VIEW& view, float range);

// The nearest hostile scene's nearest standing object within range (none
// while the player is inside the clouds); the scene is remembered even
// when none of its objects qualifies.
BUILDING_TARGET PickBuildingTarget(const std::vector<TARGET_SCENE>& scenes, const TARGET_VIEW& view,
                                   float range);
// From the current target, the next (or previous) standing object of its
// scene within range, wrapping once; none clears it. Without a current
// scene that is still hostile, the pick; without a current target, the
// scene's first object when it qualifies, else the pick.
BUILDING_TARGET SelectBuildingTarget(const std::vector<TARGET_SCENE>& scenes, const BUILDING_TARGET& current,
                                     const TARGET_VIEW& view, float range, bool forwards = true);

}  // namespace MISSION_LOOP
