/*
 * Advances a soldier's speed, turn rate, position and facing by one step, and filters his
 * commands. Slope and movement use the facing from the start of the step; the turn comes last and
 * shows in the next one.
 */
#include "units/soldiers/soldier_motion.h"

#include <algorithm>
#include <cmath>

#include "base/sine_table.h"

namespace AI {

namespace {

constexpr float kStepLimit = 1.5f;
constexpr float kStepGain = 1.001f;
constexpr float kUphillLoss = 0.85f;
constexpr float kStillSpeedSquared = 0.01f;

// The value after its step; 0 when the step reversed its sign.
float Stepped(float value, float step) {
    const float next = value + step * kStepGain;
    return (value > 0 && next < 0) || (value < 0 && next > 0) ? 0.0f : next;
}

}  // namespace

VECTOR3 TurnedClockwise(const VECTOR3& f, float angle) {
    const float s = GAME::TableSin(angle);
    const float c = GAME::TableCos(angle);
    // Clockwise seen from above: +y turns towards +x.
    return VECTOR3{f.x * c + f.y * s, f.y * c - f.x * s, f.z};
}

void StepSoldierMotion(SOLDIER_MOTION& m, float forwardSpeed, float turnRate, float dt) {
    const VECTOR3 f = m.forward;
    // Facing a slope of z = 0.2, full throttle counts as 0.83 and full reverse as -0.83; downhill
    // the same slope gives 1.17. At a forward speed of 4 the uphill targets are 3.32 and -0.83
    // m/s.
    float target = m.throttle - m.throttle * f.z * kUphillLoss;
    target *= target > 0 ? forwardSpeed : 0.25f * forwardSpeed;
    // The limit holds per step and is not scaled by dt.
    m.speedStep = std::clamp(target - m.speed, -kStepLimit, kStepLimit);
    m.turnStep = std::clamp(m.steering * turnRate - m.turnRate, -kStepLimit, kStepLimit);
    m.speed = Stepped(m.speed, m.speedStep);
    m.turnRate = Stepped(m.turnRate, m.turnStep);
    const float moving = m.speed * m.speed < kStillSpeedSquared ? 0.0f : m.speed;
    m.velocity = VECTOR3{f.x * moving, f.y * moving, f.z * moving};
    m.position = VECTOR3{m.position.x + m.velocity.x * dt, m.position.y + m.velocity.y * dt,
                         m.position.z + m.velocity.z * dt};
    if (m.turnRate != 0.0f)
        m.forward = TurnedClockwise(f, dt * m.turnRate);
}

float AcceptedCommand(float present, float wanted) {
    // Only NaN differs from itself, and clamp would let it through. From 0.5, a wanted -1 gives 0,
    // so reverse is reached only from a present value of 0.
    if (!(wanted == wanted))
        return 0.0f;
    const float value = std::clamp(wanted, -1.0f, 1.0f);
    if ((present > 0 && value < 0) || (present < 0 && value > 0))
        return 0.0f;
    return value;
}

}  // namespace AI
