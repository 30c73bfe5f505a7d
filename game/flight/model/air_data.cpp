// The air data of a step: airspeeds, the airflow over the wing with the
// propeller wash, angle of attack, sideslip and dynamic pressure.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
constexpr int kPropwashSlip = 736;
constexpr int kPropwashSpeed = 732;
constexpr float kIndicatedFactor = 0.8161473f;  // near 1 / 1.225
}  // namespace

// Without type data these reads give zero, so the propeller wash terms drop out.
float PLN_PHYS::TypeFloat(int offset) const {
    return data != nullptr ? data->Float(offset) : 0.0f;
}

std::uint8_t PLN_PHYS::TypeByte(int offset) const {
    return data != nullptr ? data->Uint8(offset) : 0;
}

std::int32_t PLN_PHYS::TypeInt(int offset) const {
    return data != nullptr ? data->Int32(offset) : 0;
}

void PLN_PHYS::UpdateAirData() {
    rotationRate = std::sqrt(angularVelocity.x * angularVelocity.x + angularVelocity.y * angularVelocity.y +
                             angularVelocity.z * angularVelocity.z);
    const VECTOR3& v = bodyVelocity;
    trueAirspeed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Scales true airspeed by the root of the density ratio: at a density of 0.6, a true 100 reads
    // about 70.
    indicatedAirspeed = std::sqrt(airDensity * kIndicatedFactor) * trueAirspeed;
    const bool propellerThrust = engineKind != 2 && thrust > 0.0f;
    float vz = v.z;
    // The wash goes into the airflow only; trueAirspeed and indicatedAirspeed are already set
    // without it.
    if (propellerThrust)
        vz += TypeFloat(kPropwashSpeed) * thrust * 0.2f;
    airflow = VECTOR3{v.x, v.y, vz};
    airflowSpeedSquared = v.x * v.x + v.y * v.y + vz * vz;
    airflowSpeed = std::sqrt(airflowSpeedSquared);
    angleOfAttack = 0.0f;
    sideslip = 0.0f;
    // In almost still air the direction means nothing, so both angles stay zero. The negated test
    // catches NaN too.
    if (!(airflowSpeed >= 0.001f))
        return;
    // The sign is opposite to v.y: sinking at 5 with 50 forward gives about +0.1 rad.
    angleOfAttack = std::fabs(std::atan2(v.y, vz));
    if (v.y > 0.0f)
        angleOfAttack = -angleOfAttack;
    float vx = v.x;
    if (realisticModel != 0 && torque != 0 && propellerThrust)
        vx -= static_cast<float>(TypeInt(PHYS_FIELD::kTorqueDirection)) * TypeFloat(kPropwashSlip) * thrust *
              0.2f;
    sideslip = std::atan2(vx, vz);
    if (stallSpeed < indicatedAirspeed && indicatedAirspeed < 200.0f) {
        // The turn-rate correction fades with speed, from 0.025 at 100 to zero at 200, so it ends
        // there without a jump.
        const float f = (1.0f - 0.005f * indicatedAirspeed) * 0.05f;
        angleOfAttack *= 1.0f + FLIGHT::Sign(angleOfAttack) * angularVelocity.x * f;
        sideslip *= 1.0f - FLIGHT::Sign(sideslip) * angularVelocity.y * f;
    }
    dynamicPressure = airflowSpeedSquared * airDensity * 0.5f;
}
