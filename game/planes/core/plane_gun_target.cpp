/*
 * Answers the guns' questions by asking the plane afresh at each call, so no copied state can go
 * stale.
 */
#include "planes/core/plane_gun_target.h"

#include "planes/core/plane.h"

namespace PLANES {

// A watcher (a gunner) may still hold it though it left the index.
PLANE_GUN_TARGET::~PLANE_GUN_TARGET() {
    if (IsRegistered())
        Unregister();
    else
        TellRemoved();
}

float PLANE_GUN_TARGET::GetHeight() const {
    return plane_.GetPosition().z;
}

VECTOR3 PLANE_GUN_TARGET::GetPosition() const {
    return plane_.GetPosition();
}

VECTOR3 PLANE_GUN_TARGET::GetDirection() const {
    return plane_.GetDirection();
}

VECTOR3 PLANE_GUN_TARGET::GetVelocity() const {
    return plane_.GetVelocity();
}

std::uint32_t PLANE_GUN_TARGET::GetSideMask() const {
    const int side = plane_.Side();
    // Side 3 gives 8; a side outside 0 to 31 gives an empty mask, because shifting by such a count
    // is undefined.
    return side >= 0 && side < 32 ? 1u << side : 0u;
}

AI::UNITI* PLANE_GUN_TARGET::AsUnit() const {
    return &plane_;
}

}  // namespace PLANES
