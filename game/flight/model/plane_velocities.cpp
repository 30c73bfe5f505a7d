// The flight model's velocity setters and its velocity over the surface.

#include <cmath>

#include "flight/model/atmosphere.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

// The inverse of WorldToBody as long as the three axes are at right angles and of unit length:
// each world component sums the body components along right, up and forward.
VECTOR3 BodyToWorld(const FLIGHT::ATTITUDE& a, const VECTOR3& b) {
    return VECTOR3{a.right.x * b.x + a.up.x * b.y + a.forward.x * b.z,
                   a.right.y * b.x + a.up.y * b.y + a.forward.y * b.z,
                   a.right.z * b.x + a.up.z * b.y + a.forward.z * b.z};
}

VECTOR3 Plus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}

VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace

void PLN_PHYS::SetWorldVelocity(const VECTOR3& v) {
    groundVelocity = v;
    airVelocity = v;
    // The wind counts only in flight states 1 and 2; in the others the air velocity equals the
    // ground velocity. SetBodyVelocity keeps the same rule in reverse, so both setters leave the
    // three velocities in agreement.
    if (flightState == 1 || flightState == 2)
        airVelocity = Minus(v, windVelocity);
    bodyVelocity = FLIGHT::WorldToBody(attitude, airVelocity);
    airDensity = FLIGHT::GuardedAirDensity(airDensity);
    UpdateAirData();
}

void PLN_PHYS::SetBodyVelocity(const VECTOR3& v) {
    bodyVelocity = v;
    airVelocity = BodyToWorld(attitude, v);
    groundVelocity = airVelocity;
    if (flightState == 1 || flightState == 2)
        groundVelocity = Plus(airVelocity, windVelocity);
    airDensity = FLIGHT::GuardedAirDensity(airDensity);
    UpdateAirData();
}

void PLN_PHYS::SetForwardSpeed(float speed) {
    SetBodyVelocity(VECTOR3{0.0f, 0.0f, speed});
}

void PLN_PHYS::UpdateAirVelocity() {
    // Below a height of 50, or outside flight states 1 and 2, the speed is measured against the
    // moving platform.
    const bool highInTheAir = (flightState == 1 || flightState == 2) && heightAboveGround >= 50.0f;
    const VECTOR3 w = highInTheAir ? groundVelocity : Minus(groundVelocity, platformVelocity);
    surfaceRelVelocityWorld = w;
    // The vertical part is dropped, so w = (3, -2, 4) gives a surfaceSpeed of 5.
    const VECTOR3 level{w.x, 0.0f, w.z};
    surfaceSpeed = std::sqrt(level.x * level.x + level.z * level.z);
    // In the body axes, then turned back by the bank and by the pitch.
    const VECTOR3 b = FLIGHT::WorldToBody(attitude, level);
    const float sb = attitude.sinBank, cb = attitude.cosBank;
    const float sp = attitude.sinPitch, cp = attitude.cosPitch;
    const float px = cb * b.x + sb * b.y;
    const float py = -sb * b.x + cb * b.y;
    surfaceRelVelocity = VECTOR3{px, sp * b.z + cp * py, cp * b.z - sp * py};
    const VECTOR3& r = surfaceRelVelocity;
    // Less than 0.005 in all counts as standing still, which keeps rounding remains from passing
    // for motion. surfaceRelVelocityWorld keeps its small value.
    if (r.x * r.x + r.y * r.y + r.z * r.z < 0.005f * 0.005f) {
        surfaceRelVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
        surfaceSpeed = 0.0f;
    }
}
