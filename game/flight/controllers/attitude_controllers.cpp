// The attitude controllers computer pilots fly by: each reads the present
// state, forms a correction by a fixed law and passes the new command
// through the axis's input filter; held over many steps they integrate
// like an autopilot. The angle-of-attack and bank targets are here too.

#include <cmath>

#include "flight/engines/engine_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

// Works out roll, pitch and yaw commands from the plane's present angles, rates and loads and
// passes them to FilterRollInput, FilterPitchInput and FilterYawInput. The accepted input is the
// memory of the laws: many subtract a small correction from it on each call, so their gains depend
// on how often they run. A roll law first asks RollOnlyDamped and a pitch law first asks
// LimitPitch; when the answer is true, the normal correction is dropped for that call. Two further
// functions give a target angle without touching any input.
constexpr int kWingCount = 321;
constexpr int kThrustLift = 344;
constexpr int kWingIncidence = 388;
constexpr int kGroundCgHeight = 476;
constexpr int kZeroLiftAngle = 664;
constexpr int kLiftSlope = 668;
constexpr int kGLimitPositive = 792;
constexpr int kGLimitNegative = 796;

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kDegree = 0.0174532925f;

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

// x reduced into -pi .. pi by the IEEE remainder of 2 pi.
float Wrap(float x) {
    // Takes the short way round: from heading 350 to 10 degrees the raw difference of -340 comes
    // out as +20.
    return std::remainder(x, kTwoPi);
}

// r = P - D, pushed further through zero when the correction pulls that way.
float PushThrough(float p, float d) {
    // With p = 0.02 and d = 0.05, r is -0.03 and the push makes it -0.035. Corrections towards
    // positive input pass unchanged.
    float r = p - d;
    if (r < 0.0f && d > 0.0f)
        r -= 0.1f * d;
    return r;
}

}  // namespace

float PLN_PHYS::RateDampingGain() const {
    return planeClass > 2 ? 2.0f : 1.0f;
}

// A negative reading counts as zero, so the gain factor 1.25 - 0.25 t in the callers does not
// exceed 1.25.
float PLN_PHYS::AverageThrottle() const {
    const float t = GetThrottle(0);
    return t < 0.0f ? 0.0f : t;
}

float PLN_PHYS::GetRequiredAngleOfAttack() const {
    // This already contains the dynamic pressure, so the first quotient below is a lift
    // coefficient. It needs moving air: at zero dynamic pressure the result is not finite.
    const float area =
        (leftWingArea + rightWingArea) * static_cast<float>(TypeByte(kWingCount)) * dynamicPressure;
    return (attitude.cosPitch * weight - thrust * TypeFloat(kThrustLift)) / area / TypeFloat(kLiftSlope) +
           TypeFloat(kZeroLiftAngle) - TypeFloat(kWingIncidence) - flapLift - 0.002f * groundVelocity.y;
}

float PLN_PHYS::GetBankForTurnRadius(float radius) const {
    // The tangent of the bank in a level turn, v * v / (g * R). At 100 m/s and 1000 m it is 1.02,
    // a bank of about 45.6 degrees. A radius under 100, zero and negative ones included, counts as
    // 100.
    const float z = airflowSpeedSquared / (9.80665f * FLIGHT::MaxOf(radius, 100.0f));
    if (z > 1e10f)
        return 75.0f * kDegree;
    // NaN is tested by name because both comparisons in Clamp are false for it and it would pass
    // straight through.
    if (z < -1e10f || std::isnan(z))
        return 15.0f * kDegree;
    return Clamp(std::atan(z), 15.0f * kDegree, 75.0f * kDegree);
}

// True when a bank target must not be chased: in a stall, within 15 degrees of the vertical, where
// bank loses its meaning, or, if the caller counts the warning, while the stick feeds the present
// roll during a stall warning.
bool PLN_PHYS::RollOnlyDamped(bool warningCounts) const {
    const float p = angularVelocity.z;
    return stalled != 0 || attitude.absPitch > 1.3089969f ||
           (warningCounts && stallWarning != 0 && rollInput * p > 0.0f);
}

void PLN_PHYS::AutoRoll(float bank) {
    const float p = angularVelocity.z, pd = angularAcceleration.z;
    const float phi = attitude.bank;
    if (RollOnlyDamped(true)) {
        // No target is used here: the stick loses a tenth of its travel per call and the rest
        // opposes the roll rate.
        FilterRollInput(0.9f * rollInput - 0.05f * p, 1);
        return;
    }
    float k = planeClass > 2 ? 2.5f : 1.25f;
    // Under load the rate gain fades towards 90 degrees of bank: full with wings level or
    // inverted, a third at 60 degrees, zero at 90. The error terms below are not scaled.
    if (loadFactor > 1.5f)
        k *= std::fabs(1.570795f - std::fabs(phi)) * 0.63662f;
    const float t = Wrap(bank);
    const float e = Wrap(phi - t);
    float g = std::fabs(e) > 15.0f * kDegree ? k * (0.006f * pd + 0.125f * p) + 0.06f * e
                                             : k * (0.003f * pd + 0.1f * p) + 0.025f * e;
    // Steeply banked, still rolling away from the target and with the stick helping: the command
    // replaces the input instead of adjusting it, so the stick goes over at once rather than
    // unwinding over many calls.
    if (e * p > 0.0f && e * rollInput > 0.0f && std::fabs(phi) > 45.0f * kDegree) {
        FilterRollInput(e * g > 0.0f ? -2.0f * g : -g, 1);
        return;
    }
    const bool beyond = (phi > t && t > 0.0f) || (phi < t && t < 0.0f);
    if (t * phi > 0.0f && std::fabs(phi) > 60.0f * kDegree && beyond && std::fabs(e) < 5.0f * kDegree)
        g -= FLIGHT::Sign(e) * FLIGHT::MinOf(std::fabs(e), 0.01f);
    FilterRollInput(rollInput - g, 1);
}

void PLN_PHYS::RollToBank(float bank) {
    const float p = angularVelocity.z, k2 = RateDampingGain();
    if (RollOnlyDamped(true)) {
        FilterRollInput(0.9f * rollInput - 0.05f * k2 * p, 1);
        return;
    }
    // The error is positive when the plane is banked beyond the target on the positive side. Near
    // the target the roll rate weighs more and the error less, which brakes the roll before it
    // arrives.
    const float t = Wrap(bank);
    const float e = Wrap(attitude.bank - t);
    const float ae = std::fabs(e);
    float g;
    if (ae <= 5.0f * kDegree)
        g = k2 * p * 0.12f + e * 0.012f;
    else if (ae <= 10.0f * kDegree)
        g = k2 * p * 0.06f + e * 0.02f;
    else if (ae <= 15.0f * kDegree)
        g = (k2 * p + e) * 0.06f;
    else
        g = k2 * p * 0.03f + e * 0.08f;
    // The stick still pushes away from the target, so the correction is doubled.
    if (e * rollInput > 0.0f)
        g *= 2.0f;
    float command = rollInput - g;
    // When bank and target lie on opposite sides the correction counts twice, on top of any
    // doubling above. For a target of 30 degrees, a bank of -10, no roll rate and an input of
    // -0.1, g is -0.056, doubled to -0.112, and the command becomes about 0.123. A target of zero
    // never gets this.
    if (t * attitude.bank < 0.0f)
        command -= g;
    FilterRollInput(command, 1);
}

void PLN_PHYS::LevelWings() {
    const float p = angularVelocity.z;
    if (RollOnlyDamped(true)) {
        FilterRollInput(0.9f * rollInput - 0.05f * p, 1);
        return;
    }
    // Levels to the nearer attitude: beyond 90 degrees of bank the plane settles inverted. At 170
    // degrees the error is -10, not 170.
    const float target = std::fabs(attitude.bank) < 1.5707963f ? 0.0f : kPi;
    const float e = Wrap(attitude.bank - target);
    FilterRollInput(rollInput - (0.031f * p + 0.008f * e), 1);
}

void PLN_PHYS::RollToBankAtRate(float bank, float rate) {
    const float p = angularVelocity.z;
    if (RollOnlyDamped(false)) {
        // Unlike the other roll laws, this one drops the present stick altogether, leaving a small
        // command against the roll rate. The stall warning does not trigger it.
        FilterRollInput(-0.02f * p, 1);
        return;
    }
    // The wanted rate is taken off the measured one, so on the target bank the stick stays still
    // once the roll runs at that rate.
    const float e = Wrap(attitude.bank - bank);
    FilterRollInput(rollInput - ((p - rate) * 0.062f + e * 0.031f), 1);
}

// The guard of the pitch laws. True means that it has already sent its own pitch command and the
// caller must not send another; false leaves the elevator to the caller. The tests run from the
// ground upwards in severity, so their order decides which one wins.
bool PLN_PHYS::LimitPitch(float x) {
    const float h = TypeFloat(kGroundCgHeight) + 4.0f;
    const float q = angularVelocity.x, qd = angularAcceleration.x;
    const bool realistic = realisticModel != 0;
    // Upright and close to the ground nothing is limited, not even a stall, so the pitch laws keep
    // the elevator there.
    if (attitude.up.y > 0.8f && heightAboveGround < h)
        return false;
    if (stalled != 0) {
        if (!realistic) {
            FilterPitchInput(0.9f * x, 1);
            return true;
        }
        // d * x above zero means that the stick drives the angle of attack further from zero on
        // its present side.
        const float d = angleOfAttack - TypeFloat(kWingIncidence);
        if (d * x > 0.0f) {
            if (flightState == 2) {
                FilterPitchInput(0.0f, 1);
                x = 0.0f;
            } else {
                x *= 0.5f;
                FilterPitchInput(x, 1);
            }
        }
        // A second pass through the filter in the same call, starting from what the first one
        // stored. An x of 0.4 with d positive is halved to 0.2 and then asked for as 0.15.
        FilterPitchInput(x - FLIGHT::Sign(d) * 0.05f, 1);
        return true;
    }
    // In the next 5 units of height the stall branch above still works, but the load, buffet and
    // warning limits below do not.
    if (attitude.up.y > 0.7f && heightAboveGround < h + 5.0f)
        return false;
    // The margin makes the limit act early: a positive limit of 6 takes hold at a load factor of
    // about 5.45.
    const float v = 1.1f * loadFactor;
    if (buffeting != 0 || v > TypeFloat(kGLimitPositive) || v < TypeFloat(kGLimitNegative)) {
        const float c = realistic ? 0.9f : 0.95f;
        FilterPitchInput(c * x - 0.1f * q - 0.005f * qd, 1);
        return true;
    }
    if (stallWarning != 0) {
        const float c = realistic ? 0.98f : 0.99f;
        // Gentler on the stick than the load branch but with three times the damping of the pitch
        // rate.
        FilterPitchInput(c * x - 0.3f * q - 0.01f * qd, 1);
        return true;
    }
    return false;
}

void PLN_PHYS::HoldPitchAngle(float target) {
    if (LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x;
    const float k = RateDampingGain();
    const bool realistic = realisticModel != 0;
    const float c = realistic ? 1.0f : 0.8f;
    // The error is cut to -50 and +40 degrees so that a distant target cannot demand an unbounded
    // correction.
    const float e = Clamp(attitude.pitchAngle - target, -0.8726646f, 0.6981317f);
    // Raises the error gain with bank and reverses it when inverted, where the same stick movement
    // turns the nose the other way.
    const float s = attitude.inverseCosBank;
    const bool small = std::fabs(e) < 3.0f * kDegree;
    float d;
    if (realistic)
        d = small ? 0.035f * c * q + 0.006f * k * qd + 0.031f * s * e
                  : 0.03f * c * q + 0.006f * k * qd + 0.026f * s * e;
    else
        d = small ? 0.025f * c * q + 0.004f * k * qd + 0.062f * s * e
                  : 0.025f * c * q + 0.005f * k * qd + 0.031f * s * e;
    float command = PushThrough(pitchInput, d);
    // With limits of the usual signs, LimitPitch has already stepped in at this load, so these
    // cuts take effect just near the ground, where it declines. They shrink the whole command, not
    // the correction alone.
    const float f = 1.05f * loadFactor;
    if (f > TypeFloat(kGLimitPositive))
        command *= 0.83f;
    if (f < TypeFloat(kGLimitNegative))
        command *= 0.66f;
    FilterPitchInput(command, 1);
}

void PLN_PHYS::HoldPitchAngleAndRate(float rate, float angle) {
    if (LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x;
    // Angle and rate are held together: on the target angle, a pitch rate equal to the wanted one
    // leaves the stick where it is. The angle error is not limited here.
    FilterPitchInput(pitchInput - ((attitude.pitchAngle - angle) * attitude.inverseCosBank * 0.06f +
                                   (q - rate) * 0.08f + qd * 0.002f),
                     1);
}

void PLN_PHYS::HoldClimbAngle(float gamma) {
    if (LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x;
    const float n = FLIGHT::Sign(1.5707963f - attitude.absBank);
    // The present path angle is pitch less angle of attack, so for a wanted 5 degrees with pitch 4
    // and angle of attack 2, wings level, the error is +3 degrees. The bank term adds a little
    // pull in turns, and n reverses everything past 90 degrees of bank.
    float g = n * (gamma - attitude.pitchAngle + angleOfAttack + 0.1f * std::fabs(attitude.sinBank));
    if (realisticModel == 0)
        g *= 0.75f;
    if (planeClass > 2)
        g *= 0.8f;
    // The bands compare the error after the scaling above. The gain climbs from 0.064 to 1 as the
    // error shrinks, so that small errors still move the stick; the rate damping rises with it.
    const float ag = std::fabs(g);
    float d;
    if (ag > 5.0f * kDegree)
        d = 0.064f * g - 0.04f * q - 0.002f * qd;
    else if (ag > 1.0f * kDegree)
        d = 0.096f * g - 0.12f * q - 0.004f * qd;
    else if (ag > 0.5f * kDegree)
        d = 0.25f * g - 0.12f * q - 0.012f * qd;
    else
        d = g - 0.25f * q - 0.016f * qd;
    float command = pitchInput + d;
    // The rule of PushThrough again, written out because d is added here instead of subtracted.
    if (command < 0.0f && d < 0.0f)
        command += 0.1f * d;
    FilterPitchInput(Clamp(command, -0.5f, 0.5f), 1);
}

void PLN_PHYS::HoldLoadFactor(float n, int useLimiter) {
    // With useLimiter at zero the caller takes on the stall and load protection itself; only the
    // clamp to the type's load limits remains.
    if (useLimiter != 0 && LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x, r = angularVelocity.y;
    n = Clamp(n, TypeFloat(kGLimitNegative), TypeFloat(kGLimitPositive));
    // Aims a tenth short of a higher request, so 4 is flown as 3.6 and leaves room for overshoot.
    if (n > 1.05f)
        n *= 0.9f;
    float w = 0.0f;
    const float ias = indicatedAirspeed, vs = stallSpeed;
    if (ias > 1.3f * vs) {
        // The pitch rate that the lift itself causes, lift / (mass * speed), taken at 0.6. Without
        // it the damping would fight the rotation that a steady pull needs. It fades in between
        // 1.3 and 1.8 times the stall speed: the factor is 0.5 at 1.55 and 1 at 1.8, so there is
        // no jump.
        w = FLIGHT::MaxOf(0.6f * lift / (mass * ias), 0.0f);
        if (ias < 1.8f * vs)
            w *= 2.0f * (ias - 1.3f * vs) * inverseStallSpeed;
    }
    // The gain falls from 0.015 at idle to 0.012 at full throttle.
    float k = (1.25f - 0.25f * AverageThrottle()) * 0.012f;
    if (realisticModel == 0)
        k *= 0.8f;
    const float d = (0.45f * std::fabs(r) + q - w) * 0.04f + (loadFactor - n) * k + 0.002f * qd +
                    0.0002f * acceleration.y;
    FilterPitchInput(PushThrough(pitchInput, d), 1);
}

void PLN_PHYS::HoldLevelTurn(float extra) {
    if (LimitPitch(pitchInput))
        return;
    // Leaves the stick as it is and keeps the division by the squared speed below away from
    // standstill.
    if (indicatedAirspeed < 0.1f)
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x, ay = acceleration.y;
    // The curvature of the turn, one over its radius; the clamp stands for a radius of at least
    // 100 m. Multiplied by the airspeed below it becomes a turn rate.
    const float w = Clamp(attitude.sinBank * lift / (airflowSpeedSquared * mass), -0.01f, 0.01f);
    const float sc = FLIGHT::Sign(attitude.inverseCosBank);
    // The load of a level turn is one over the cosine of the bank, 2 at 60 degrees. Climbing
    // lowers the demand and sinking raises it, which holds the height without a height target.
    float n = extra + attitude.inverseCosBank - 0.1f * sc * groundVelocity.y - 0.5f * q - 0.002f * qd -
              0.001f * ay + 0.11f;
    n = Clamp(n, TypeFloat(kGLimitNegative), TypeFloat(kGLimitPositive));
    const float nt = 0.9f * n;
    const float turnRate = 0.7f * std::fabs(w) * sc * indicatedAirspeed;
    float k = (1.25f - 0.25f * AverageThrottle()) * 0.012f;
    float m = planeClass > 2 ? 1.5f : 1.0f;
    if (realisticModel == 0) {
        k *= 0.5f;
        m *= 1.5f;
    }
    float d = 0.02f * m * (q - turnRate + 0.01f * qd + 0.001f * ay) + (loadFactor - nt) * k;
    // Below a load factor of 1 the stick comes back by a further 0.01 per call.
    if (loadFactor < 1.0f)
        d -= 0.01f;
    FilterPitchInput(PushThrough(pitchInput, d), 1);
}

void PLN_PHYS::HoldLoopPitch(float angle, float rate) {
    if (LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x;
    // Past 90 degrees of bank the angle is continued over the top, so inverted at a pitch of 60
    // counts as 120 degrees. The error is not wrapped, so the wanted angle must be counted in the
    // same way.
    const float theta = attitude.absBank >= 1.5707963f ? kPi - attitude.pitchAngle : attitude.pitchAngle;
    float command = pitchInput - ((q - rate) * 0.062f + (theta - angle) * 0.016f);
    if (theta > 60.0f * kDegree)
        command = Clamp(command, -0.5f, 0.75f);
    FilterPitchInput(command, 1);
}

void PLN_PHYS::AutoPitch() {
    if (LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x, ay = acceleration.y, vy = groundVelocity.y;
    const float m = realisticModel != 0 ? 1.0f : 0.6f;
    const float k = planeClass > 2 ? 1.5f : 1.0f;
    float d;
    // Higher up LimitPitch handles buffeting itself; this branch is reached near the ground, where
    // it declines.
    if (buffeting != 0) {
        d = 0.06f * FLIGHT::Sign(angleOfAttack);
    } else if (attitude.absPitch > 15.0f * kDegree) {
        // Steep attitudes get a fixed step towards level instead of a proportional one.
        d = 0.031f * FLIGHT::Sign(attitude.inverseCosBank * attitude.pitchAngle);
    } else {
        // Nearly level, pitch rate is damped harder and vertical acceleration counts less. The law
        // brings the vertical speed to zero but remembers no height.
        const bool steady = std::fabs(vy) <= 0.4f;
        const float cq = steady ? 0.07f : 0.04f, ca = steady ? 0.002f : 0.005f;
        d = k * (cq * q + 0.01f * qd + ca * m * ay) + 0.002f * m * vy;
    }
    FilterPitchInput(PushThrough(pitchInput, d), 1);
}

void PLN_PHYS::HoldAltitude(float altitude) {
    if (LimitPitch(pitchInput))
        return;
    const float q = angularVelocity.x, qd = angularAcceleration.x, vy = groundVelocity.y;
    const bool realistic = realisticModel != 0;
    const float d = static_cast<float>(worldPosition[1]) - altitude;
    float r;
    if (attitude.absPitch > 15.0f * kDegree) {
        r = pitchInput - 0.031f * FLIGHT::Sign(attitude.inverseCosBank * attitude.pitchAngle);
    } else {
        float a = (realistic ? 1.0f : 1.2f) * (1.0f + 0.00004f * altitude);
        float c = realistic ? 0.75f : 0.65f;
        if (planeClass == 2) {
            a *= 1.4f;
        } else if (planeClass > 2) {
            a *= 1.5f;
            c *= 1.2f;
        }
        float p = pitchInput;
        float acc = acceleration.y;
        // Strong acceleration is capped at 5 for the law, and a stick that feeds it is eased by 4
        // percent.
        if (std::fabs(acc) > 5.0f) {
            if (p * acc > 0.0f)
                p *= 0.96f;
            acc = 5.0f * FLIGHT::Sign(acc);
        }
        struct BAND {
            float kq, kqd, kd, kv, ka;
        };
        // Rows run from near to far, and the gains fall with distance so that a far height is
        // approached gently. At 8 m above, climbing at 1 m/s, the third row with c = 0.75 gives
        // 0.75 * (0.0096 + 0.0025), about 0.009, from height and climb.
        static constexpr BAND kBands[5] = {
            {0.06f, 0.007f, 0.0025f, 0.0035f, 0.002f}, {0.07f, 0.009f, 0.0015f, 0.004f, 0.003f},
            {0.05f, 0.005f, 0.0012f, 0.0025f, 0.003f}, {0.04f, 0.003f, 0.0005f, 0.0015f, 0.002f},
            {0.03f, 0.001f, 0.0002f, 0.001f, 0.001f},
        };
        const float ad = std::fabs(d);
        const BAND& b = ad < 4.0f && std::fabs(vy) < 1.0f ? kBands[0]
                        : ad < 4.0f                       ? kBands[1]
                        : ad < 10.0f                      ? kBands[2]
                        : ad < 20.0f                      ? kBands[3]
                                                          : kBands[4];
        float dd = a * (b.kq * q + b.kqd * qd) + c * (b.kd * d + b.kv * vy) + b.ka * c * acc;
        if (!realistic)
            dd *= 1.0f + 0.16f * static_cast<float>(planeClass);
        r = p - dd;
        // Here the push through zero repeats the full correction, not a tenth: p = 0.01 and dd =
        // 0.03 give -0.05.
        if (r < 0.0f && dd > 0.0f)
            r -= dd;
    }
    // Shifts the stick range with speed: at the stall speed l is 0.3 and the range -0.65 to 0.8;
    // from about 2.7 times that speed it is -0.4 to 0.3.
    const float l = Clamp(0.3f * (2.0f * stallSpeed - indicatedAirspeed) * inverseStallSpeed, -0.2f, 0.4f);
    FilterPitchInput(Clamp(r, -0.5f - 0.5f * l, 0.5f + l), 1);
}

void PLN_PHYS::DampYaw() {
    FilterYawInput(RateDampingGain() * angularVelocity.y * 0.062f, 1);
}

void PLN_PHYS::RudderToHeading(float heading, float rate) {
    const float r = angularVelocity.y, rd = angularAcceleration.y, beta = sideslip;
    if (stalled != 0) {
        FilterYawInput(yawInput - 0.25f * (r + beta), 1);
        return;
    }
    // The cosine takes the rudder out as the bank nears 90 degrees and reverses it when inverted.
    // The error is limited to 25 degrees.
    const float e = Clamp(Wrap(heading - attitude.heading) * attitude.cosBank, -0.4363323f, 0.4363323f);
    const float w = worldAngularVelocity.y - rate;
    // Turning away from the heading is damped with weight 3, turning towards it with 2.
    const float k3 = e * w < 0.0f ? 3.0f : 2.0f;
    const float m = planeClass >= 4 ? 0.3f : (planeClass >= 2 ? 0.5f : 0.75f);
    const float ae = std::fabs(e);
    float d;
    if (ae < 0.0698132f)
        d = 0.02f * m * (e - k3 * w) - 0.02f * rd + 0.001f * beta;
    else if (ae < 0.1047198f)
        d = 0.03f * m * (e - k3 * w) - 0.02f * rd + 0.002f * beta;
    else
        d = 0.06f * m * (e - k3 * w) - 0.02f * rd + 0.005f * beta;
    if (e * d > 0.0f && e * beta > 0.0f)
        d += 0.05f * beta;
    float command = yawInput + d;
    if (realisticModel == 0)
        command -= 0.031f * r;
    FilterYawInput(Clamp(command, -0.66f, 0.66f), 1);
}

void PLN_PHYS::RudderToDirection(float pitch, float heading, float rate) {
    const float r = angularVelocity.y, rd = angularAcceleration.y, beta = sideslip;
    if (stalled != 0) {
        float y = yawInput;
        if (realisticModel != 0)
            y -= 0.5f * FLIGHT::Sign(beta);
        FilterYawInput(y - 0.25f * (r + beta), 1);
        return;
    }
    if (stallWarning != 0) {
        FilterYawInput(0.6f * yawInput - 0.25f * (r + beta), 1);
        return;
    }
    const float e = Clamp(Wrap(heading - attitude.heading) * attitude.cosBank, -1.5707963f, 1.5707963f);
    // In a bank the rudder also moves the nose up and down, so the pitch error enters with the
    // sine of the bank; at 90 degrees it replaces the heading error entirely.
    const float s = attitude.sinBank * Wrap(pitch - attitude.pitchAngle);
    float d;
    if (std::fabs(e) < 5.0f * kDegree && std::fabs(s) < 5.0f * kDegree)
        d = 0.04f * (e - 1.5f * (r - rate)) - 0.03f * s - 0.005f * rd;
    else
        d = 0.06f * (e - (r - rate) - s) - 0.005f * rd;
    // Just a quarter of the old pedal is kept, so the input follows the error instead of adding it
    // up.
    FilterYawInput(0.25f * yawInput + d - 0.02f * r, 1);
}

void PLN_PHYS::HoldYawRate(float rate) {
    const float r = angularVelocity.y, rd = angularAcceleration.y;
    float d = -0.25f * (r - rate) - 0.005f * rd;
    // A correction that has to take the pedal back the other way is strengthened by half.
    if (d * yawInput < 0.0f)
        d *= 1.5f;
    FilterYawInput(0.5f * yawInput + d, 1);
}

void PLN_PHYS::AutoRudder() {
    const float r = angularVelocity.y, rd = angularAcceleration.y;
    const float s = 0.1f * finAngle + 0.9f * sideslip;
    const float c = realisticModel != 0 ? 1.0f : 1.2f;
    const float sc = attitude.sinBank * attitude.cosBank;
    const float as = std::fabs(s);
    float d;
    if (as < 0.0087266f)
        d = 0.03f * (0.21f * sc - c * (r + 0.01f * rd)) + 0.08f * s;
    else if (as <= 0.0610865f)
        d = 0.03f * (0.16f * sc - 1.2f * c * r) + 0.1f * s - 0.008f * c * rd;
    else
        d = 0.03f * (0.2f * sc - 1.5f * c * r) + 0.09f * s - 0.012f * c * rd;
    if (yawInput * d < 0.0f)
        d *= 1.5f;
    float command = yawInput + d;
    if (attitude.absBank < 5.0f * kDegree)
        command -= 0.03f * r;
    // The zero keeps FilterInput from recording this as a command in lastCommandStep, unlike the
    // other laws here.
    FilterYawInput(command, 0);
}

void PLN_PHYS::PointToHeading(float heading) {
    const float q = angularVelocity.x, r = angularVelocity.y;
    // The elevator has been commanded by the guard, so only the yaw is damped.
    if (LimitPitch(pitchInput)) {
        FilterYawInput(0.9f * yawInput - 0.25f * (r + sideslip), 1);
        return;
    }
    // Close to the vertical a heading means little: the elevator is centred and the rudder left
    // alone.
    if (attitude.absPitch > 75.0f * kDegree) {
        FilterPitchInput(0.0f, 1);
        return;
    }
    const float k2 = RateDampingGain();
    // The error is shared by bank: at 60 degrees the rudder takes 0.5 of it and the elevator 0.87.
    const float e = Wrap(attitude.heading - heading);
    float yaw = yawInput - (0.016f * attitude.cosBank * e + 0.062f * k2 * r);
    if (realisticModel == 0)
        yaw -= 0.016f * r;
    FilterYawInput(yaw, 1);
    FilterPitchInput(pitchInput - (0.016f * attitude.sinBank * e + 0.062f * k2 * q), 1);
}
