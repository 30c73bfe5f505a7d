/*
 * Answers the ship groups' harbour questions from the world tables, looking the scene up at each
 * call and keeping no state. SceneAt gives null for an index out of range, and the callers turn
 * that into camp -1, the origin or an empty transfer.
 */
#include "units/ships/world_ship_ports.h"

#include "units/roads/road_files.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace AI {

namespace {

TERRAIN_WORLD::TRN_SCENE* SceneAt(int scene) {
    const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (scene < 0 || scene >= static_cast<int>(scenes.size()))
        return nullptr;
    return scenes[static_cast<std::size_t>(scene)].get();
}

}  // namespace

int WORLD_SHIP_PORTS::Count() const {
    return static_cast<int>(TERRAIN_WORLD::WorldTables().scenes.size());
}

int WORLD_SHIP_PORTS::Country(int scene) const {
    const TERRAIN_WORLD::TRN_SCENE* s = SceneAt(scene);
    return s != nullptr ? s->camp : -1;
}

VECTOR3 WORLD_SHIP_PORTS::Position(int scene) const {
    const TERRAIN_WORLD::TRN_SCENE* s = SceneAt(scene);
    return s != nullptr ? s->Centre() : VECTOR3{0, 0, 0};
}

void WORLD_SHIP_PORTS::Exchange(int scene, const std::int32_t cargo[3], const std::int32_t free[3],
                                std::int32_t transfer[3]) {
    TERRAIN_WORLD::TRN_SCENE* s = SceneAt(scene);
    if (s == nullptr) {
        transfer[0] = transfer[1] = transfer[2] = 0;
        return;
    }
    SceneSupply(*s, cargo, free, transfer);
}

}  // namespace AI
