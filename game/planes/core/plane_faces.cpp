// How the computer units see a plane: its side mask as a target, the plane
// of a unit, the nearest plane, and its debug label.

#include <cstring>

#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/crew/plane_pilot.h"
#include "planes/damage/plane_parts.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

int PLANE::GetSideMask() const {
    // In the clouds the mask is 0, so FindNearestPlane, which looks for a common bit, passes the
    // plane over whatever mask it is given. Outside them side 2 gives 1 << 2 = 4.
    return inClouds_ ? 0 : 1 << Side();
}

std::string PLANE::GetDebugLabel() const {
    const PLNGROUP* group = PLNGROUP::GroupOf(*this);
    const char* unit = group != nullptr         ? group->name.c_str()
                       : GroupName() != nullptr ? GroupName()
                                                : "NoUnit";
    std::string label =
        std::string("Pilot : ") + pilot_->GetTitle() + " Task: " + TopTaskName() + " [" + unit + "] ";
    if (inClouds_)
        label += " Clouds";
    return label;
}

VECTOR3 PLANE::GetVelocity() const {
    // The flight model holds height second and the world holds it third, so a velocity of (10, 2,
    // 50) comes out as (10, 50, 2).
    return VECTOR3{groundVelocity.x, groundVelocity.z, groundVelocity.y};
}

// The game object's own fields begin with its side, just past its object base.
void PLANE::PrefetchTargetFields() const {
    // The cast to the base has to come first: it gives the address of the base part, from which
    // sizeof(INTERFACE_OBJECT) reaches the fields just past it. The prefetches are hints and
    // change no state.
    const auto* object = reinterpret_cast<const char*>(static_cast<const INTERFACE_OBJECT*>(this));
    __builtin_prefetch(object);
    __builtin_prefetch(object + 64);
    __builtin_prefetch(object + sizeof(INTERFACE_OBJECT));
    __builtin_prefetch(&flightState);
}

VECTOR3 PLANE::GetForward() const {
    if (Model() == nullptr)
        return VECTOR3{0.0f, 1.0f, 0.0f};
    const MATRIX4& m = Model()->localMatrix;
    return VECTOR3{m.m[1][0], m.m[1][1], m.m[1][2]};
}

std::vector<PLANE*> PLANE::InWorldPlanes() {
    // Returned by value, so a caller can walk its list while planes enter or leave the world.
    return InWorldList();
}

PLANE* AsPlane(AI::UNITI* unit) {
    // static_cast checks nothing at run time, so the class name is what guards the downcast.
    if (unit == nullptr || std::strcmp(unit->GetClassName(), "PLANE") != 0)
        return nullptr;
    return static_cast<PLANE*>(unit);
}

AI::UNITI* FindNearestPlane(const VECTOR3& position, int sideMask, const AI::UNITI* excluded) {
    PLANE* nearest = nullptr;
    float best = 0.0f;
    for (PLANE* plane : InWorldList()) {
        if (plane == excluded || (plane->GetSideMask() & sideMask) == 0)
            continue;
        const VECTOR3 p = plane->GetPosition();
        const float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        // The test for null lets the first candidate in although best starts at 0. Squared
        // distances suffice for comparing, and on a tie the earlier plane stays.
        if (nearest == nullptr || distance < best) {
            nearest = plane;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace PLANES
