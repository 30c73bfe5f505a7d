/*
 * Advances a ship's pose from its controls, its hull's limits and accelerations set from outside,
 * and moves cargo between a hold and a request. A step settles speed, pitch, roll and the change
 * of turn rate, then position and heading, and ends by rebuilding the axes. The axes are derived
 * from the angles, so code that writes angles directly has to call AxesFromAngles afterwards.
 * Position and angles advance by the mean of the old and new rate.
 */
#include "units/ships/ship_motion.h"

#include <algorithm>
#include <cmath>

#include "base/sine_table.h"
#include "units/ships/ship_records.h"

namespace AI {

namespace SHIP_MOTION_LOCAL {

constexpr float kPi = 3.14159265f;

// Infinity has to be caught first, since subtracting from it would never end the loop. An angle of
// 3.5 comes back as about -2.78.
float Wrapped(float a) {
    if (!std::isfinite(a))
        return 0.0f;
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

// Infinity gives 0 as NaN does, not the nearer limit.
float Clamp1(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

}  // namespace SHIP_MOTION_LOCAL

using namespace SHIP_MOTION_LOCAL;

SHIP_HULL_LIMITS SHIP_HULL_LIMITS::From(const SHIP_HULL_RECORD& hull) {
    SHIP_HULL_LIMITS l;
    l.maxSpeed = hull.MaxSpeed(), l.asternSpeed = hull.AsternSpeed();
    l.maxTurnRate = hull.MaxTurnRate(), l.turnAcceleration = hull.TurnAcceleration();
    l.acceleration = hull.Acceleration(), l.turnRateFactor = hull.TurnRateFactor();
    return l;
}

float SHIP_MOTION::SetEngine(float value) {
    return engine = Clamp1(value);
}

float SHIP_MOTION::SetRudder(float value) {
    return rudder = Clamp1(value);
}

void SHIP_MOTION::Step(const SHIP_HULL_LIMITS& hull, float speedFactor, float dt) {
    // forward.z is the sine of the pitch. With engine 1, forward.z 0.1, maxSpeed 10 and factor 1
    // the target is 9, approached by at most 0.01 a step at dt 0.02 and acceleration 0.5.
    const float b = engine - forward.z;
    const float target = b >= 0.0f ? b * hull.maxSpeed * speedFactor : b * hull.asternSpeed;
    const float dv = std::clamp(target - speed, -dt * hull.acceleration, dt * hull.acceleration);
    speed += dv;

    const float oldPitchRate = pitchRate;
    pitchRate += dt * pitchAcceleration;
    pitch += (oldPitchRate + pitchRate) * dt * 0.5f;
    // Past the vertical the same attitude is rewritten: pitch 1.6 becomes about 1.54, with heading
    // and roll turned by half a circle. Both are wrapped further down, so this comes first.
    if (pitch > kPi * 0.5f)
        pitch = kPi - pitch, heading += kPi, roll += kPi;
    else if (pitch < -kPi * 0.5f)
        pitch = -kPi - pitch, heading += kPi, roll += kPi;

    const float oldRollRate = rollRate;
    rollRate += dt * rollAcceleration;
    roll = Wrapped(roll + (oldRollRate + rollRate) * dt * 0.5f);

    // With factor 0.01 the limit is about 0.09 at speed 2; at speed 5 it would be 0.12, so a
    // maxTurnRate of 0.1 holds it.
    const float maxTurn =
        std::min(std::fabs(speed) * hull.turnRateFactor + kTurnRateAtRest, hull.maxTurnRate);
    const float previousChange = turnRateChange;
    turnRateChange =
        std::clamp(maxTurn * rudder - turnRate, -dt * hull.turnAcceleration, dt * hull.turnAcceleration);
    // From rest the product is 0, so a turn can start. Turning on to the other side needs a new
    // SetRudder.
    if ((turnRate + turnRateChange) * turnRate < 0.0f) {
        turnRate = 0.0f, turnRateChange = 0.0f, rudder = 0.0f;
    }
    if (previousChange * turnRateChange < 0.0f) {
        turnRateChange = 0.0f, rudder = 0.0f;
    }

    const VECTOR3 oldVelocity = velocity;
    verticalSpeed += dt * verticalAcceleration;
    // Uses the axes left by the previous step. A raised bow adds nothing to z, which follows
    // verticalSpeed alone.
    velocity = VECTOR3{forward.x * speed, forward.y * speed, verticalSpeed};
    position.x += (oldVelocity.x + velocity.x) * dt * 0.5f;
    position.y += (oldVelocity.y + velocity.y) * dt * 0.5f;
    position.z += (oldVelocity.z + velocity.z) * dt * 0.5f;

    const float oldTurnRate = turnRate;
    // The change is already the amount for one step, so dt is not applied again.
    turnRate += turnRateChange;
    heading = Wrapped(heading + (oldTurnRate + turnRate) * dt * 0.5f);

    const float cost = (std::fabs(turnRate * 0.04f) + std::fabs(speed * 0.00005f) +
                        std::fabs(turnRateChange * 85.0f) + std::fabs(dv * 12.0f)) *
                           150000.0f +
                       10.0f;
    netBudget = std::max<std::int32_t>(0, netBudget - static_cast<std::int32_t>(std::min(cost, 1e9f)));
    AxesFromAngles();
}

void SHIP_MOTION::AxesFromAngles() {
    const float sp = GAME::TableSin(pitch), cp = GAME::TableCos(pitch);
    const float sh = GAME::TableSin(heading), ch = GAME::TableCos(heading);
    const float sr = GAME::TableSin(roll), cr = GAME::TableCos(roll);
    forward = VECTOR3{cp * sh, cp * ch, sp};
    up = VECTOR3{ch * sr - sp * sh * cr, -sp * ch * cr - sh * sr, cp * cr};
    VECTOR3 r{forward.y * up.z - forward.z * up.y, forward.z * up.x - forward.x * up.z,
              forward.x * up.y - forward.y * up.x};
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    if (length >= 0.00001f)
        r = VECTOR3{r.x / length, r.y / length, r.z / length};
    right = r;
}

void SHIP_MOTION::RotateBy(float dPitch, float dHeading, float dRoll) {
    pitch += dPitch, heading += dHeading, roll += dRoll;
    AxesFromAngles();
}

void SHIP_MOTION::PlaceAt(const VECTOR3& at, const VECTOR3& direction) {
    position = at;
    pitch = roll = 0.0f;
    // A direction of (0.3, 0.2, 0) has a squared length of 0.13, so y becomes 1 and the heading
    // about 0.29.
    const float y = direction.x * direction.x + direction.y * direction.y < 0.2f ? 1.0f : direction.y;
    heading = std::atan2(direction.x, y);
    AxesFromAngles();
}

void TransferCargo(std::int32_t cargo[3], const std::int32_t capacity[3], std::int32_t values[3]) {
    for (int i = 0; i < 3; ++i) {
        const std::int64_t v = values[i];
        if (v > 0) {
            // Worked in 64 bits so the difference cannot overflow; a hold already above its
            // capacity has no room but keeps its load.
            const std::int64_t free =
                std::max<std::int64_t>(0, static_cast<std::int64_t>(capacity[i]) - cargo[i]);
            // With 80 of 100 loaded, a request of 50 fills the hold and leaves 30 in values.
            if (v < free)
                cargo[i] = static_cast<std::int32_t>(cargo[i] + v), values[i] = 0;
            else
                cargo[i] = std::max(cargo[i], capacity[i]), values[i] = static_cast<std::int32_t>(v - free);
        } else if (v < 0) {
            // With 30 aboard, a request of -50 empties the hold and leaves -20.
            if (cargo[i] + v > 0)
                cargo[i] = static_cast<std::int32_t>(cargo[i] + v), values[i] = 0;
            else
                values[i] = static_cast<std::int32_t>(cargo[i] + v), cargo[i] = 0;
        }
    }
}

}  // namespace AI
