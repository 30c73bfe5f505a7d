/*
 * Builds a fresh snapshot of the world's scenes and ground objects on every Target or Step call
 * and lets the shared picking functions choose a building from it. Target keeps the earlier choice
 * while it still qualifies; Step moves on from the object it is given. Both leave the result in
 * current_, the only state held between calls, and return it through Current.
 */
#include "mission/hosts/program_building_targets.h"

#include <unordered_map>
#include <vector>

#include "defs/game_def.h"
#include "mission/player/building_targets.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace MISSION_LOOP {

namespace {

MISSION_LOOP::POSITION Position(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

std::vector<MISSION_LOOP::TARGET_SCENE> HostileScenes(int sideMask) {
    std::vector<MISSION_LOOP::TARGET_SCENE> scenes;
    std::unordered_map<const TERRAIN_WORLD::TRN_SCENE*, std::size_t> places;
    for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes) {
        if (scene == nullptr)
            continue;
        // The place is the position in scenes, not scene->index, because null entries are skipped:
        // a table of A, null, B gives B place 1. It is noted before the push_back, while size()
        // still equals that position.
        places[scene.get()] = scenes.size();
        MISSION_LOOP::TARGET_SCENE target;
        target.index = scene->index;
        target.centre = Position(scene->Centre());
        // The range test keeps the shift within 32 bits, and a camp outside 0 to 31 is never
        // hostile. With sideMask 5 (bits 0 and 2), camp 1 is hostile and camp 2 is not.
        target.hostile = scene->camp >= 0 && scene->camp < 32 && (sideMask & (1 << scene->camp)) == 0;
        scenes.push_back(std::move(target));
    }
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        if (object == nullptr || object->Scene() == nullptr)
            continue;
        // Objects whose scene is not in the table are left out. Destroyed ones are still added,
        // with their last field false.
        if (const auto at = places.find(object->Scene()); at != places.end())
            scenes[at->second].objects.push_back(
                {object.get(), Position(object->Position()), !object->IsDestroyed()});
    }
    return scenes;
}

MISSION_LOOP::TARGET_VIEW View(const VECTOR3& player) {
    MISSION_LOOP::TARGET_VIEW view;
    // The camera is put at the player's own position, so the view does not follow an outside
    // camera.
    view.player = view.camera = Position(player);
    if (const GAME_DEF* definition = CurrentGameDef()) {
        view.cloudsType = definition->cloudsType;
        view.cloudsMin = definition->cloudsMinHeight;
        view.cloudsMax = definition->cloudsMaxHeight;
    }
    return view;
}

}  // namespace

INTERFACE_OBJECT* PROGRAM_BUILDING_TARGETS::Target(const VECTOR3& player, int sideMask) {
    const GAME_DEF* definition = CurrentGameDef();
    const float range = definition != nullptr ? definition->rangePadlockBuilding : 5000.0f;
    const std::vector<MISSION_LOOP::TARGET_SCENE> scenes = HostileScenes(sideMask);
    const MISSION_LOOP::TARGET_VIEW view = View(player);
    // The current one stays while its scene is hostile and it qualifies.
    bool kept = false;
    // The key is looked for among the new snapshot's objects, so current_ is compared here but not
    // dereferenced. When it is null nothing matches and a new pick follows.
    for (const MISSION_LOOP::TARGET_SCENE& scene : scenes)
        for (const MISSION_LOOP::TARGET_BUILDING& object : scene.objects)
            kept = kept || (current_ != nullptr && object.key == current_ && scene.hostile &&
                            MISSION_LOOP::BuildingQualifies(object, view, range));
    if (!kept) {
        const MISSION_LOOP::BUILDING_TARGET picked = MISSION_LOOP::PickBuildingTarget(scenes, view, range);
        // The key is kept rather than the target pointer, since the scenes it was picked from end
        // with this call.
        current_ = picked.target != nullptr ? picked.target->key : nullptr;
    }
    return Current();
}

INTERFACE_OBJECT* PROGRAM_BUILDING_TARGETS::Step(const VECTOR3& player, int sideMask,
                                                 const INTERFACE_OBJECT* current, bool forwards) {
    const GAME_DEF* definition = CurrentGameDef();
    const float range = definition != nullptr ? definition->rangePadlockBuilding : 5000.0f;
    const std::vector<MISSION_LOOP::TARGET_SCENE> scenes = HostileScenes(sideMask);
    MISSION_LOOP::BUILDING_TARGET now;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        for (const MISSION_LOOP::TARGET_BUILDING& object : scenes[i].objects)
            if (current != nullptr && object.key == static_cast<const void*>(current)) {
                // The scene is stored as its position in scenes. If current is null or not found,
                // now keeps its initial values and SelectBuildingTarget starts without a current
                // building.
                now.scene = static_cast<int>(i);
                now.target = &object;
            }
    const MISSION_LOOP::BUILDING_TARGET next =
        MISSION_LOOP::SelectBuildingTarget(scenes, now, View(player), range, forwards);
    current_ = next.target != nullptr ? next.target->key : nullptr;
    return Current();
}

INTERFACE_OBJECT* PROGRAM_BUILDING_TARGETS::Current() const {
    auto* object = static_cast<const TERRAIN_WORLD::TRN_OBJECT*>(current_);
    return const_cast<TERRAIN_WORLD::TRN_OBJECT*>(object);
}

}  // namespace MISSION_LOOP
