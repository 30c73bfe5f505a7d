/*
 * Answers the tanks' height queries with an upward normal set beforehand for the world query to
 * replace, and reports no deck without a road map.
 */
#include "units/tanks/world_tank_ground.h"

#include "world/world_queries.h"

namespace AI {

float WORLD_TANK_GROUND::HeightAt(float x, float y, VECTOR3& normal) const {
    normal = VECTOR3{0.0f, 0.0f, 1.0f};
    return GetGroundHeightAndNormal(VECTOR3{x, y, 0.0f}, normal);
}

bool WORLD_TANK_GROUND::DeckAt(BRIDGE_CURSOR& cursor, float x, float y, float& height) const {
    const ROADMAP* map = CurrentRoadMap();
    return map != nullptr && map->TestBridge(cursor, x, y, height);
}

}  // namespace AI
