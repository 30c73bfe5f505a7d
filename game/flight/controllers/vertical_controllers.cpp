// The controllers of vertical manoeuvres (zoom climbs, vertical dives, the
// hammerhead): they steer by the world components of the body axes, which
// stay defined where the Euler angles do not, and command all three axes
// (pitch first, then roll, then yaw).

#include <cmath>

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

// Byte offsets into the type's data, equal to the PHYS_FIELD constants of the same names, so a
// field that moves has to change in both places.
constexpr int kTorqueDirection = 256;
constexpr int kWingIncidence = 388;
constexpr float kPi = 3.14159265358979f;
constexpr float kDegree = 0.0174532925f;

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

float Third(float x) {
    return Clamp(x, -0.33f, 0.33f);
}

}  // namespace

// The level cross product of the right axis and v: the sine of the angle between them when both
// are level unit vectors. It is 0 when they agree and also when they are opposed, so
// RightAxisFacing has to tell the two apart.
float PLN_PHYS::TurnStillNeeded(const VECTOR3& v) const {
    const VECTOR3& right = attitude.right;
    return v.z * right.x - right.z * v.x;
}

float PLN_PHYS::RightAxisFacing(const VECTOR3& v) const {
    const VECTOR3& right = attitude.right;
    return right.x * v.x + right.z * v.z;
}

// At x = 0 neither side is shorter, so the type's torque direction picks one with its sign
// reversed; a direction of 0 adds no push.
float PLN_PHYS::ShorterRollSide(float x) const {
    return x != 0.0f ? FLIGHT::Sign(x) : -static_cast<float>(TypeInt(kTorqueDirection));
}

// The arguments are worked out before the first filter runs, so no command sees an input that
// another filter has changed.
void PLN_PHYS::ApplyVerticalCommands(float pitch, float roll, float yaw) {
    FilterPitchInput(pitch, 1);
    FilterRollInput(roll, 1);
    FilterYawInput(yaw, 1);
}

// Pitch settles where up.y equals the wing incidence, not 0. With up.y 0.1, incidence 0.05 and no
// rotation it adds 0.05 * 0.05 = 0.0025 to the present input.
void PLN_PHYS::HoldVerticalClimb(const VECTOR3& v) {
    const VECTOR3& w = angularVelocity;
    const VECTOR3& wd = angularAcceleration;
    const float x = TurnStillNeeded(v);
    ApplyVerticalCommands(
        Third(pitchInput + 0.05f * (attitude.up.y - TypeFloat(kWingIncidence) - w.x - 0.01f * wd.x)),
        Third(rollInput + 0.03f * (x - 0.5f * w.z - 0.05f * wd.z)),
        Third(yawInput + 0.1f * (attitude.right.y - w.y - 0.05f * wd.y)));
}

// Nose down, the same roll swings the right axis the other way round the horizon, so x enters with
// the opposite sign to the climb's.
void PLN_PHYS::HoldVerticalDive(const VECTOR3& v) {
    const VECTOR3& w = angularVelocity;
    const VECTOR3& wd = angularAcceleration;
    const float x = TurnStillNeeded(v);
    ApplyVerticalCommands(Third(pitchInput - 0.03f * (w.x + attitude.up.y - 0.01f * wd.x)),
                          Third(rollInput - 0.03f * (x + 0.5f * w.z - 0.05f * wd.z)),
                          Third(yawInput - 0.25f * (0.05f * wd.y + w.y + attitude.right.y)));
}

bool PLN_PHYS::TurnInVerticalClimb(const VECTOR3& v) {
    const VECTOR3& w = angularVelocity;
    const VECTOR3& wd = angularAcceleration;
    const float x = TurnStillNeeded(v), c = RightAxisFacing(v);
    const float p = w.z;
    float roll;
    if (c < 0.0f) {
        roll = rollInput + ShorterRollSide(x) - 0.1f * p;
    } else {
        float r0 = rollInput;
        // Close to the wanted side, an input that still drives the roll is dropped. With rollInput
        // 0.4, p 0.5 and x 0.31 the command becomes -0.025 + 0.124 = 0.099, where keeping the
        // input would give 0.524.
        if (c > 0.92f && rollInput * p > 0.0f)
            r0 = -0.05f * p;
        // Within |x| 0.2 the gain on x halves and the weight of the roll rate doubles, from 0.0625
        // to 0.125, to slow the roll before it arrives.
        roll = std::fabs(x) <= 0.2f ? r0 + 0.25f * (x - 0.5f * p) : r0 + 0.25f * (2.0f * x - 0.25f * p);
    }
    ApplyVerticalCommands(
        Third(pitchInput + 0.03f * (attitude.up.y - TypeFloat(kWingIncidence) - w.x - 0.005f * wd.x) -
              0.001f),
        roll, Third(yawInput + 0.06f * (attitude.right.y - w.y - 0.1f * wd.y)));
    // For level unit vectors 0.97 is about 14 degrees from v, so the turn counts as done before it
    // is exact.
    return c > 0.97f;
}

bool PLN_PHYS::TurnInVerticalDive(const VECTOR3& v) {
    const VECTOR3& w = angularVelocity;
    const VECTOR3& wd = angularAcceleration;
    const float x = TurnStillNeeded(v), c = RightAxisFacing(v);
    const float p = w.z;
    float roll;
    // Past 90 degrees from v the sine shrinks again towards the opposed position, so a full unit
    // of roll replaces the proportional term.
    if (c < 0.0f)
        roll = rollInput - ShorterRollSide(x) - 0.1f * p;
    else
        roll = rollInput - 0.25f * (2.0f * x + (std::fabs(x) <= 0.2f ? 0.8f : 0.5f) * p);
    ApplyVerticalCommands(Third(pitchInput - (0.02f * (w.x + attitude.up.y + 0.005f * wd.x) + 0.002f)), roll,
                          Third(yawInput - 0.06f * (0.4f * w.y + 0.1f * wd.y + attitude.right.y)));
    return c > 0.97f;
}

void PLN_PHYS::FlyHammerheadTurn(const VECTOR3& v) {
    const VECTOR3& w = angularVelocity;
    const VECTOR3& wd = angularAcceleration;
    const VECTOR3& up = attitude.up;
    const float x = up.x * v.z - up.z * v.x;
    const std::int32_t torque = TypeInt(kTorqueDirection);
    // The rudder goes fully against the torque direction, or to +1 when the type has none.
    const float s0 = torque != 0 ? -static_cast<float>(torque) : 1.0f;
    const float theta = attitude.pitchAngle;
    const float incidence = TypeFloat(kWingIncidence);
    float pitch, roll, yaw = s0;
    if (theta > 30.0f * kDegree) {
        pitch = pitchInput + 0.016f * (up.y - 0.5f * incidence - 0.02f - 0.3f * w.x - 0.004f * wd.x);
        roll = rollInput + 0.25f * (x - 0.5f * w.z);
    } else if (theta > -30.0f * kDegree) {
        // Between 30 and -30 degrees the plane is on its side, so up.y now corrects roll and x
        // corrects pitch; s0 fits both signs to the side of the turn.
        pitch = pitchInput - 0.03f * (0.01f * wd.x + 0.5f * w.x + s0 * x);
        roll = rollInput + 0.125f * (s0 * up.y - 0.75f * w.z);
    } else {
        // Full rudder lasts until -80 degrees. There theta + pi/2 is 0.175, so only 0.087 * s0 is
        // added to the present input, and this shrinks to 0 at the vertical.
        if (theta <= -80.0f * kDegree)
            yaw = yawInput + 0.25f * (2.0f * s0 * (theta + 0.5f * kPi) - 0.2f * w.y);
        pitch = pitchInput - 0.03f * (up.y - 0.25f * incidence + 0.004f * wd.x + 0.4f * w.x);
        roll = rollInput - 0.125f * (0.5f * w.z + x);
    }
    ApplyVerticalCommands(Clamp(pitch, -0.21f, 0.35f), Clamp(roll, -0.75f, 0.75f), yaw);
}
