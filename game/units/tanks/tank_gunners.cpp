/*
 * Chooses a target for a gun: the hull gunner turns to aircraft after its ground search finds
 * nothing, the anti-aircraft gunner searches the air alone.
 */
#include "units/tanks/tank_gunners.h"

namespace AI {

GUNTARGET* TANKHULLGUNNER::FindTarget(GUNBASE& gun) {
    if (GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{0.0f, 100.0f, 0.0f}, 800.0f, Self()))
        return ground;
    GUNTARGET* air = gun.FindAirTarget(VECTOR3{0.0f, 0.0f, 0.0f}, 400.0f, -1.0f, 400.0f, Self());
    return air != nullptr && gun.CanHitTarget(*air) ? air : nullptr;
}

GUNTARGET* TANKAAGUNNER::FindTarget(GUNBASE& gun) {
    return gun.FindAirTarget(VECTOR3{0.0f, 0.0f, 0.0f}, 800.0f, -1.0f, 600.0f, Self());
}

}  // namespace AI
