#include "units/tanks/world_tank_ground.h"

#include "world/world_queries.h"

namespace AI {

float WORLD_TANK_GROUND::HeightAt(float x, float y, VECTOR3& normal) const {
    normal = VECTOR3{0.0f, 0.0f, 1.0f};
    return GetGroundHeightAndNormal(VECTOR3{x, y, 0.0f}, normal);
}

}  // namespace AI
