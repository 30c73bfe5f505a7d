/*
 * Presents terrain scenes to the computer side as units and owns those units by handle. A unit
 * refers to its scene without owning it, so SceneGone has to come before the scene is destroyed.
 */
#include "ai/ground/scene_unit.h"

#include <cstring>

#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"

namespace AI {

const char* SCENE_UNIT::GetName() const {
    if (scene_.type == nullptr)
        return "";
    // The type's name field need not end in a zero.
    std::memcpy(name_, scene_.type->name, sizeof(scene_.type->name));
    // The buffer is reused by each call and lives as long as the unit.
    name_[sizeof(name_) - 1] = '\0';
    return name_;
}

int SCENE_UNIT::GetSide() const {
    return scene_.camp;
}

VECTOR3 SCENE_UNIT::GetPosition() const {
    return scene_.Centre();
}

std::uint32_t SCENE_UNIT_REGISTRY::SceneMade(TERRAIN_WORLD::TRN_SCENE& scene) {
    auto unit = std::make_unique<SCENE_UNIT>(scene);
    // A unit with handle 0 is not kept and is destroyed on return.
    const std::uint32_t handle = unit->Handle();
    if (handle != 0)
        units_[handle] = std::move(unit);
    return handle;
}

void SCENE_UNIT_REGISTRY::SceneGone(std::uint32_t handle) {
    units_.erase(handle);
}

TERRAIN_WORLD::TRN_SCENE* AsTrnScene(UNITI* unit) {
    if (unit == nullptr || std::strcmp(unit->GetClassName(), "SCENE") != 0)
        return nullptr;
    SCENE_UNIT* scene = dynamic_cast<SCENE_UNIT*>(unit);
    return scene != nullptr ? &scene->Scene() : nullptr;
}

}  // namespace AI
