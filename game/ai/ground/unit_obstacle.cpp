/*
 * Keeps a unit's box in step with its place and heading, and files it again after each change
 * while filed_ is set. centre_ is the unit's place plus offset_, and Place, SetBox and FreePlace
 * rely on that to convert between the two.
 */
#include "ai/ground/unit_obstacle.h"

#include <cmath>

namespace AI {

UNIT_OBSTACLE::~UNIT_OBSTACLE() {
    Drop();
}

void UNIT_OBSTACLE::Place(const VECTOR3& at, const VECTOR3& direction) {
    centre_ = VECTOR3{at.x + offset_.x, at.y + offset_.y, at.z};
    const float length2 = direction.x * direction.x + direction.y * direction.y;
    if (length2 > 0.00001f) {
        const float k = 1.0f / std::sqrt(length2);
        direction_ = VECTOR3{direction.x * k, direction.y * k, 0.0f};
    }
    if (filed_)
        File();
}

void UNIT_OBSTACLE::SetBox(const VECTOR3& offset, float halfAcross, float halfAlong) {
    // Runs before offset_ changes, as the old offset leads back to the unit's place: centre 12
    // with offset 2 and a new offset of 5 gives 15.
    centre_ = VECTOR3{centre_.x - offset_.x + offset.x, centre_.y - offset_.y + offset.y, centre_.z};
    offset_ = VECTOR3{offset.x, offset.y, 0.0f};
    half_ = VECTOR3{halfAcross, halfAlong, 0.0f};
    if (filed_)
        File();
}

void UNIT_OBSTACLE::File() {
    // Set even without registries, so a later Place or SetBox tries the insertion again.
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
    const VECTOR3 free = registries != nullptr ? registries->FreePlaceFor(*this) : centre_;
    return VECTOR3{free.x - offset_.x, free.y - offset_.y, free.z};
}

}  // namespace AI
