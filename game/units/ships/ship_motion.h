#pragma once

// A ship's motion from its two controls, engine demand and rudder: the
// speed follows the engine (weakened uphill) within the hull's
// acceleration, the turn rate follows the rudder within the hull's turn
// acceleration and a limit growing with speed, and a turn that would reverse
// first stops at 0 and clears the rudder; pitch, roll and the vertical
// speed integrate the rates the damage model gives. Heading 0 points along
// +y, pi/2 along +x. Also the cargo's loading and unloading.

#include <cstdint>

#include "core/maths/vector.h"

namespace AI {

class SHIP_HULL_RECORD;

struct SHIP_HULL_LIMITS {
    float maxSpeed = 10, asternSpeed = 3;
    float maxTurnRate = 0.1f, turnAcceleration = 0.05f;
    float acceleration = 0.5f, turnRateFactor = 0.01f;
    static SHIP_HULL_LIMITS From(const SHIP_HULL_RECORD& hull);
};

struct SHIP_MOTION {
    static constexpr float kTurnRateAtRest = 0.06981317f;

    VECTOR3 position{0, 0, 0}, velocity{0, 0, 0};
    VECTOR3 forward{0, 1, 0}, up{0, 0, 1}, right{1, 0, 0};
    float speed = 0, turnRate = 0, turnRateChange = 0;
    float engine = 0, rudder = 0;
    float pitch = 0, heading = 0, roll = 0;
    float verticalSpeed = 0, verticalAcceleration = 0;
    float pitchRate = 0, pitchAcceleration = 0, rollRate = 0, rollAcceleration = 0;
    std::int32_t netBudget = 15000;

    // The demand clamped to [-1, 1]; the value kept.
    float SetEngine(float value);
    float SetRudder(float value);
    // One step of dt seconds.
    void Step(const SHIP_HULL_LIMITS& hull, float speedFactor, float dt);
    // forward, up and right from pitch, heading and roll.
    void AxesFromAngles();
    void RotateBy(float dPitch, float dHeading, float dRoll);
    // Level, heading along the direction (a y part of 1 when the direction is nearly vertical).
    void PlaceAt(const VECTOR3& at, const VECTOR3& direction);
};

// Loads (positive) or unloads (negative) each kind; values keep what could not move.
void TransferCargo(std::int32_t cargo[3], const std::int32_t capacity[3], std::int32_t values[3]);

}  // namespace AI
