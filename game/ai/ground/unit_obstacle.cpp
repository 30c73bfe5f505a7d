#include "ai/ground/unit_obstacle.h"

#include <cmath>

namespace AI {

UNIT_OBSTACLE::~UNIT_OBSTACLE() {
    Drop();
}

void UNIT_OBSTACLE::Place(const VECTOR3& at, const VECTOR3& direction) {
    centre_ = at;
    const float length2 = direction.x * direction.x + direction.y * direction.y;
    if (length2 > 0.00001f) {
        const float k = 1.0f / std::sqrt(length2);
        direction_ = VECTOR3{direction.x * k, direction.y * k, 0.0f};
    }
    if (filed_)
        File();
}

void UNIT_OBSTACLE::File() {
    filed_ = true;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->InsertObstacle(*this);
}

void UNIT_OBSTACLE::Drop() {
    if (!filed_)
        return;
    filed_ = false;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->RemoveObstacle(*this);
}

VECTOR3 UNIT_OBSTACLE::FreePlace() const {
    const GROUND_REGISTRIES* registries = GroundRegistries();
    return registries != nullptr ? registries->FreePlaceFor(*this) : centre_;
}

}  // namespace AI
