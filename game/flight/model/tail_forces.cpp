// The forces of the horizontal and vertical tail: the airflow at the tail
// from the plane's velocity and rotation, the tail's angle with the wing's
// downwash and the ground effect, the smoothed elevator and rudder, the
// tail lift and drag and the rudder's side force, reversed flow over the
// tail, and the gentler response of the arcade and intermediate levels.

#include <cmath>

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {
namespace AT {
// Keys for the plane type's values: kFuselageCount and kTailKind are read with TypeByte,
// kTorqueDirection with TypeInt and the others with TypeFloat.
constexpr int kTorqueDirection = 256;
constexpr int kFuselageCount = 322;
constexpr int kTailKind = 323;
constexpr int kGroundEffectHeight = 364;
constexpr int kWingIncidence = 388;
constexpr int kWingHeight = 408;
constexpr int kTailIncidence = 424;
constexpr int kTailArm = 428;
constexpr int kRudderArm = 456;
constexpr int kZeroLiftAngle = 664;
constexpr int kTailLiftSlope = 696;
constexpr int kElevatorAnglePos = 700;
constexpr int kElevatorAngleNeg = 704;
constexpr int kRudderLiftSlope = 708;
constexpr int kRudderDeflection = 712;
constexpr int kPropwashSpeed = 732;
constexpr int kPropwashSlip = 736;
constexpr int kPitchForceGradient = 800;
constexpr int kRollForceGradient = 804;
constexpr int kYawForceGradient = 808;
constexpr int kSpinFactor = 836;
}  // namespace AT

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kFifteenDegreeUnits = 3.8197186f;  // 12 / pi: angles in units of 15 degrees
constexpr float kFifteenDegrees = 0.2617994f;
constexpr float kSixteenDegrees = 0.2792527f;
constexpr float kTwelveDegrees = 0.2094395f;
constexpr float kEightyFiveDegrees = 1.4835299f;
constexpr float kHundredFiveDegrees = 1.8325957f;

constexpr std::uint32_t kRudderLost = 0x40000;
constexpr std::uint32_t kElevatorLost = 0x800000;
// Two bits, so a test against this mask passes when either one is set.
constexpr std::uint32_t kStabilizersLost = 0x1000000 | 0x2000000;

using FLIGHT::MaxOf;
using FLIGHT::MinOf;
using FLIGHT::Sign;

// One step of 2 pi into -pi .. pi.
float WrapOnce(float a) {
    // Takes off a single turn only: 4.0 becomes about -2.28, but 10.0 becomes 3.72 and is still
    // out of range. Callers must pass less than three half turns.
    if (a > kPi)
        return a - 2.0f * kPi;
    if (a < -kPi)
        return a + 2.0f * kPi;
    return a;
}
}  // namespace

// What the phases of one tail-force step share: the inputs read at its start
// and the intermediate values one phase hands the next.
struct PLN_PHYS::TAIL_STEP {
    // Bit i stands for section i. Bit 7 ends the whole step, 2 and 3 are the stabiliser halves,
    // and 4 to 6 belong to the fin.
    std::uint16_t damagedSections = 0;
    bool realistic = false, arcade = false;
    bool normal = false;    // flying, not stalled
    bool inFlight = false;  // flying or stalled
    float P = 0.0f;         // the pitch stick away from the trim's neutral
    float Y = 0.0f;         // the pedals away from their neutral
    float tailArm = 0.0f, rudderArm = 0.0f, torqueDirection = 0.0f;
    float wx = 0.0f, wy = 0.0f, wz = 0.0f;  // the airflow at the tail
    float qt = 0.0f;                        // the tail's dynamic pressure
    float ee = 1.0f, er = 1.0f;             // elevator and rudder effectiveness
    float x1 = 0.0f;                        // the tail's angle less the elevator
    int tailKind = 0;

    bool SectionDamaged(int i) const { return ((damagedSections >> i) & 1) != 0; }
};

// Runs the phases on one TAIL_STEP, which lives for this call only. What lasts between steps, such
// as elevatorAngle, rudderAngle and the neutrals, stays in the plane.
void PLN_PHYS::ComputeTailForces() {
    TAIL_STEP s;
    // Sections whose break is still pending count as damaged already.
    s.damagedSections = pendingSectionMask | brokenSectionMask;
    // With hardly any airflow, or with section 7 gone, the three forces are zeroed and everything
    // else, the smoothed surface angles included, keeps its last value.
    if (airflowSpeed < 0.1f || s.SectionDamaged(7)) {
        tailLift = tailDrag = rudderSideForce = 0.0f;
        return;
    }
    s.realistic = realisticModel != 0;
    s.arcade = !s.realistic && level == 0;
    // With pitchInput 0.3 and elevatorTrim 0.4 the gentler levels get P = 0.1, while the realistic
    // model ignores the trim and gets 0.3.
    s.P = std::fabs(s.realistic ? pitchInput : pitchInput - 0.5f * elevatorTrim);
    s.Y = std::fabs(yawInput - yawNeutral);
    s.normal = flightState == 1 && stalled == 0;
    s.inFlight = flightState == 1 || flightState == 2;
    s.tailArm = TypeFloat(AT::kTailArm);
    s.rudderArm = TypeFloat(AT::kRudderArm);
    s.torqueDirection = static_cast<float>(TypeInt(AT::kTorqueDirection));
    s.tailKind = TypeByte(AT::kTailKind);

    // The order matters: the wash changes wx and sets wz before the angle is taken, the ground
    // effect and the effectiveness shift tailAngle before it is used, and the elevator needs ee.
    // RudderForces adds to the tailDrag that TailSurfaceForces sets, and the last phases scale
    // finished forces.
    TailAirflow(s);
    TailPropwash(s);
    TailAngleOfAttack(s);
    TailGroundEffect(s);
    TailControlEffectiveness(s);
    TailSurfaceForces(s, SmoothedElevator(s));
    RudderForces(s);
    ReversedTailFlow(s);
    LargeAngleForces();
    TailDamageForces(s);
    GentleTailHold(s);
}

// The airflow at the tail, vertical wy and lateral wx.
void PLN_PHYS::TailAirflow(TAIL_STEP& s) const {
    const float vx = airflow.x, vy = airflow.y, vz = airflow.z;
    const float p = angularVelocity.x, q = angularVelocity.y;
    const float ap = angularAcceleration.x, aq = angularAcceleration.y;
    const float tailArm = s.tailArm, rudderArm = s.rudderArm;
    if (s.normal && vz > stallSpeed && s.realistic) {
        const float absSinBank = std::fabs(attitude.sinBank);
        s.wy = vy + 2.4f * tailArm * (p + 0.002f * ap);
        // Wings level and pedals at the trim let only a quarter of the side flow reach the fin. A
        // sinBank of 0.375, or pedals 0.15 off the trim, lets all of it through.
        s.wx = vx * MinOf(1.0f, MaxOf(2.0f * absSinBank, 5.0f * std::fabs(yawInput - rudderTrim)) + 0.25f) +
               kPi * rudderArm * (q + 0.01f * aq);
    } else if (s.normal && vz > stallSpeed) {
        GentleTailAirflow(s);
    } else if (s.normal && bodyVelocity.z > 1.2f) {
        // Half without forward airflow, growing in step with its speed; here both the flow and the
        // rotation are scaled.
        const float k = 0.5f * (1.0f + std::fabs(vz) * inverseStallSpeed);
        s.wy = k * (vy + tailArm * p);
        s.wx = k * (vx + rudderArm * q);
    } else if (s.inFlight &&
               MaxOf(std::fabs(bodyVelocity.x) + std::fabs(bodyVelocity.y), 6.0f) > bodyVelocity.z) {
        // Reached when the sideways and vertical motion outweighs the forward motion, or when the
        // forward speed is below 6. Only the rotation's share is scaled, and the flow itself
        // counts in full.
        const float k = 0.5f * (1.0f + std::fabs(vz) * inverseStallSpeed);
        s.wy = vy + k * tailArm * p;
        s.wx = vx + k * rudderArm * q;
    } else {
        s.wy = vy + 2.0f * tailArm * (p + 0.01f * ap);
        s.wx = vx + 1.5f * rudderArm * (q + 0.01f * aq);
    }
}

// The airflow at the tail of the arcade and intermediate levels in normal
// flight above the stall: the flow follows the stick and the bank.
void PLN_PHYS::GentleTailAirflow(TAIL_STEP& s) const {
    const float vx = airflow.x, vy = airflow.y, vz = airflow.z;
    const float p = angularVelocity.x, q = angularVelocity.y;
    const float ap = angularAcceleration.x, aq = angularAcceleration.y;
    const bool arcade = s.arcade;
    const float P = s.P, Y = s.Y, tailArm = s.tailArm;
    const float absSinBank = std::fabs(attitude.sinBank);
    // This method runs only with vz above stallSpeed, so H lies below 1. The floor H - 0.75 on E
    // therefore matters only up to a third above the stall speed.
    const float H = stallSpeed / std::fabs(vz);
    const float U = p + 0.002f * ap;
    const float aoaUnits = kFifteenDegreeUnits * std::fabs(angleOfAttack);
    float E = 0.0f;
    if (arcade) {
        const float L = MinOf(4.0f * P + 0.001f, 1.1f);
        const float W = MinOf(std::fabs(U), 0.9f);
        // E is the share of the vertical flow that the tail feels. It is almost nothing with the
        // stick at neutral and little rotation limit from H, and at least 0.451 at P = 0.5.
        E = MinOf(0.9f * P + 0.001f, 0.9f);
        E = MaxOf(MaxOf(E, 0.5f * (L + 0.01f) * W), MaxOf(L * (aoaUnits + 0.2f * W), H - 0.75f));
        E = MinOf(E, 1.0f);
        // Full flaps with rising flow leave a fifth of E here, and half of it at the intermediate
        // level.
        if (vy > 0.0f && flapLift > 0.0f)
            E *= 1.0f - 0.8f * flapFraction;
        s.wy =
            U * tailArm * (2.5f - 0.8f * E + 0.2f * std::fabs(attitude.right.y) + 0.5f * attitude.forward.y) +
            E * vy;
    } else {
        const float S = MinOf(5.0f * P + 0.01f, 1.1f);
        const float W = MinOf(std::fabs(U), 1.0f);
        // Unlike the arcade rule, the stick alone does not raise E here; it only multiplies what
        // the rotation and the angle of attack bring.
        E = MaxOf(0.7f * W * (S + 0.02f), 0.005f);
        E = MaxOf(MaxOf(E, S * (aoaUnits + 0.3f * W)), H - 0.75f);
        E = MinOf(E, 1.0f);
        if (vy > 0.0f && flapLift > 0.0f)
            E *= 1.0f - 0.5f * flapFraction;
        s.wy =
            U * tailArm * (2.8f - 0.7f * E + 0.1f * std::fabs(attitude.right.y) + 0.4f * attitude.forward.y) +
            E * vy;
    }
    const float F = MinOf(1.0f, MaxOf((arcade ? 3.5f : 3.0f) * Y, 0.25f * std::fabs(yawInput)));
    // G is the share of the side flow at the fin. Pedals, sideslip, bank and low speed compete and
    // the largest wins: a bank of 30 degrees without pedals gives 0.715. The bank counts for less
    // as F grows.
    float G = MaxOf(MaxOf(F, MaxOf(sideslip * sideslip, arcade ? 0.05f : 0.06f)),
                    MaxOf(1.3f * absSinBank * (1.1f - F), H - 0.5f));
    G = MinOf(G, 1.0f);
    s.wx = kPi * s.rudderArm * (q + (arcade ? 0.005f : 0.006f) * aq) + G * vx;
}

// The propeller's wash over the tail.
void PLN_PHYS::TailPropwash(TAIL_STEP& s) const {
    const float vz = airflow.z;
    s.wz = vz;
    // Engine kind 2 or no thrust leaves wz at the plain forward airflow. The sideways part of the
    // wash needs the realistic model with torque switched on.
    if (engineKind != 2 && thrust > 0.0f) {
        if (s.realistic && torque != 0)
            s.wx -= s.torqueDirection * TypeFloat(AT::kPropwashSlip) * thrust;
        s.wz = vz + 0.8f * TypeFloat(AT::kPropwashSpeed) * thrust;
    }
}

// The tail's angle of attack with the wing's downwash, and the tail's
// dynamic pressure.
void PLN_PHYS::TailAngleOfAttack(TAIL_STEP& s) {
    const float wx = s.wx, wy = s.wy, wz = s.wz;
    // The angle has the opposite sign to wy: wy = -10 with wz = 100 gives about +0.1. Flow from
    // behind, with wz negative, gives more than a quarter turn, which the later phases treat as
    // reversed.
    tailAngle = -Sign(wy) * std::fabs(FLIGHT::FastAtan2(wy, wz));
    if (s.realistic) {
        tailAngle += TypeFloat(AT::kTailIncidence);
        const float c = stallAngles[0];
        const float absAoa = std::fabs(angleOfAttack);
        const float D = angleOfAttack - TypeFloat(AT::kZeroLiftAngle) + TypeFloat(AT::kWingIncidence) +
                        flapLift * (TypeFloat(AT::kWingHeight) + 0.25f);
        // The downwash takes 0.3 of D up to the angle c, shrinks to 0.2 of it just before 1.5 c,
        // and is left out from there on.
        if (absAoa < c)
            tailAngle -= 0.3f * D;
        else if (absAoa < 1.5f * c)
            tailAngle -= (0.3f - 0.2f * (absAoa - c) / c) * D;
    }
    // wz includes the wash, so thrust raises the tail's dynamic pressure even when the plane is
    // slow.
    s.qt = 0.5f * airDensity * (wx * wx + wy * wy + wz * wz);
}

// Ground effect.
void PLN_PHYS::TailGroundEffect(const TAIL_STEP& s) {
    const float wz = s.wz;
    const float X = 2.0f * TypeFloat(AT::kGroundEffectHeight);
    // X > 0 also protects the division below. The effect shrinks evenly with height and ends at X.
    if (onShipDeck == 0 && wz > 7.0f && attitude.up.y > 0.7f && heightAboveGround < X && X > 0.0f) {
        // With zero pitch angle, half of X in height and wz = 17, n is about 0.013, or a quarter
        // of that in flight.
        float n = (0.1f * attitude.pitchAngle + 0.0523599f) * (X - heightAboveGround) *
                  MinOf(wz - 7.0f, 10.0f) * 0.05f / X;
        if (s.inFlight)
            n *= 0.25f;
        tailAngle -= n;
    }
}

// Control effectiveness of the elevator (ee) and the rudder (er).
void PLN_PHYS::TailControlEffectiveness(TAIL_STEP& s) {
    const float vz = airflow.z;
    const float q = angularVelocity.y;
    float ee = 1.0f, er = 1.0f;
    const float spinFactor = TypeFloat(AT::kSpinFactor);
    if (flightState == 2) {
        // A yaw rate of 1.4 gives x = 1, so the elevator keeps 0.7 and the rudder 0.6 of its
        // effect; faster yaw stops at 0.6 and 0.4.
        if (std::fabs(q) > 0.4f && rotationRate > 0.6f && bodyVelocity.z > 0.0f) {
            const float x = std::fabs(q) - 0.4f;
            ee = MaxOf(1.0f - 0.3f * x, 0.6f);
            tailAngle -= static_cast<float>(spinDirection) * spinFactor * x * 0.05f;
            er = MaxOf(1.0f - 0.4f * x, 0.4f);
        }
        if (sideslip * yawInput > 0.0f)
            er *= 2.0f - spinFactor;
    } else if (!s.realistic) {
        ee = 0.95f;
        if (s.Y > 0.4f)
            er = 1.0f + 0.1f * (s.Y - 0.4f);
        const float absVz = std::fabs(vz);
        if (absVz < 1.2f * stallSpeed) {
            // The elevator weakens below 1.2 times the stall speed, sooner with a large tail
            // angle, but never under 0.6.
            float J = MinOf(1.0f, 0.95f - std::fabs(tailAngle) * (1.2f * stallSpeed - absVz) *
                                              inverseStallSpeed * kFifteenDegreeUnits);
            J = MinOf(J, 0.83f * absVz * inverseStallSpeed);
            ee = J > 0.6f ? J : 0.6f;
        }
    } else if (stallWarning != 0) {
        er = 0.96f;
        // The angle is held between the two stall angles, so ee cannot fall below 0.7 on the
        // positive side or 0.8 on the negative one. At 0.0925025 short of the positive stall angle
        // it is 0.98.
        const float w =
            MinOf(MaxOf(angleOfAttack + TypeFloat(AT::kWingIncidence), stallAngleNeg), stallAnglePos);
        ee = w >= 0.0f ? 0.7f + 0.28f * (stallAnglePos - w) / 0.0925025f
                       : 0.8f + 0.18f * (w - stallAngleNeg) / 0.0785398f;
    }
    // The downwash, the ground effect and the spin may have pushed the angle past half a turn, and
    // the folding in TailSurfaceForces expects it within -pi .. pi.
    tailAngle = WrapOnce(tailAngle);
    s.ee = ee;
    s.er = er;
}

// The elevator: its stick less what damage took, the spin's pull, smoothed
// into elevatorAngle; answers the smoothed deflection.
float PLN_PHYS::SmoothedElevator(const TAIL_STEP& s) {
    float e = pitchInput;
    if ((stateFlags & kElevatorLost) != 0) {
        e = 0.0f;
    } else if ((stateFlags & kStabilizersLost) != 0) {
        // Each damaged half takes k of the stick: with both gone, 0.6 of it remains on a plane
        // with several fuselages and 0.2 on one with a single fuselage.
        const float k = TypeByte(AT::kFuselageCount) > 1 ? 0.2f : 0.4f;
        for (const int section : {2, 3})
            if (s.SectionDamaged(section))
                e -= k * pitchInput;
    }
    if (flightState == 2) {
        const float spinFactor = TypeFloat(AT::kSpinFactor);
        // The pull starts at a rotation rate of 1 and reaches 0.42 at 4. Stick against the spin
        // reduces it, and full stick cancels it.
        float sp = rotationRate > 4.0f ? 0.42f : rotationRate < 1.0f ? 0.0f : 0.14f * (rotationRate - 1.0f);
        if (e * static_cast<float>(spinDirection) < 0.0f)
            sp *= 1.0f - std::fabs(pitchInput);
        e += static_cast<float>(spinDirection) * sp * spinFactor;
        e = MinOf(MaxOf(e, -1.2f), 1.2f);
    }
    // The side is chosen by the stick and not by e, whose sign the spin's pull may have turned.
    const float d = pitchInput >= 0.0f ? e * s.ee * TypeFloat(AT::kElevatorAnglePos)
                                       : e * s.ee * 1.05f * TypeFloat(AT::kElevatorAngleNeg);
    // The elevator moves out fast and comes back slowly: from 0 towards 0.4 it reaches 0.3 in one
    // step, and with d back at 0 it then falls only to 0.225.
    const float de = std::fabs(d) > std::fabs(elevatorAngle) || d * elevatorAngle < 0.0f
                         ? 0.75f * d + 0.25f * elevatorAngle
                         : 0.25f * d + 0.75f * elevatorAngle;
    // Ends the endless halving of a tiny angle; the returned value is not rounded.
    elevatorAngle = std::fabs(de) < 1e-8f ? 0.0f : de;
    return de;
}

// Tail coefficients, turned into body axes by the wing's angle, into the
// tail's lift and drag.
void PLN_PHYS::TailSurfaceForces(TAIL_STEP& s, float de) {
    const float t = tailAngle;
    float k = TypeFloat(AT::kTailLiftSlope);
    const float sa = FLIGHT::FastSin(angleOfAttack), ca = FLIGHT::FastCos(angleOfAttack);
    float x1 = t - de;
    // Half the elevator goes into h, which picks the range, while the lift uses the whole of it
    // through x1.
    float h = t - 0.5f * de;
    float at = x1;
    if (std::fabs(t) > kHalfPi)
        k *= 0.9f + 0.4f * ca;
    // Flow from behind is folded back to the matching small angle: t = 3.0 without elevator gives
    // h and at of about 0.14.
    if (h > kHalfPi) {
        at = kPi - t + de;
        h = kPi - h;
    } else if (h < -kHalfPi) {
        at = -kPi - t + de;
        h = -kPi - h;
    }
    float cn = 0.0f, cx = 0.0f;
    if (std::fabs(h) <= kFifteenDegrees) {
        const float cl = k * at;
        const float cd = 0.01f + 0.05f * cl * cl;
        cn = std::fabs(ca) * cl + sa * cd;
        cx = 0.1f * std::fabs(de) + ca * (cd - 0.5f * sa * cl);
        if (std::fabs(x1) > kHalfPi)
            cx = -cx;
    } else {
        // Past 15 degrees the lift no longer grows with the angle. It keeps a fixed size that
        // thins out towards 90 degrees, where 0.4 of it is left. x1 is wrapped first because its
        // sign sets the side.
        x1 = WrapOnce(x1);
        const float sx = Sign(x1);
        cn = sx * k * kTwelveDegrees * (1.0f - 0.75f * sx * FLIGHT::FastSin(de)) *
             (1.0f - 0.6f * std::fabs(FLIGHT::FastSin(x1)));
        cx = (0.2f * std::fabs(de) + 0.25f * std::fabs(cn)) * std::fabs(sa * ca);
        const float absX1 = std::fabs(x1);
        // Just above 85 degrees the lift drops by about 22 percent, and the cut fades to nothing
        // at 105.
        if (absX1 > kEightyFiveDegrees && absX1 < kHundredFiveDegrees)
            cn *= 1.0f - (kHundredFiveDegrees - absX1) * (2.0f / kPi);
        if (absX1 > kEightyFiveDegrees)
            cx = -cx;
    }
    const float stabilizerArea = leftStabilizerArea + rightStabilizerArea;
    tailLift = cn * stabilizerArea * s.qt;
    tailDrag = cx * stabilizerArea * s.qt;
    // ReversedTailFlow reads this value, already wrapped if the angle was large.
    s.x1 = x1;
}

// Rudder: the fin's angle, the smoothed rudder, the side force and the drag
// it adds; reversed flow at the fin flips the rudder's neutral.
void PLN_PHYS::RudderForces(const TAIL_STEP& s) {
    const float wx = s.wx, wz = s.wz, qt = s.qt;
    // finAngle has the sign of wx, unlike tailAngle with wy; the minus in rudderSideForce turns
    // the force against the flow.
    const float r = Sign(wx) * std::fabs(FLIGHT::FastAtan2(wx, wz));
    finAngle = r;
    const int tailKind = s.tailKind;
    float y = yawInput;
    if ((stateFlags & kRudderLost) != 0) {
        const float kf = tailKind > 2 ? 0.1f : tailKind == 2 ? 0.2f : 0.4f;
        for (const int section : {4, 5, 6})
            if (s.SectionDamaged(section))
                y -= kf * yawInput;
    }
    float erRudder = s.er;
    if (s.realistic && flightState == 0 && engineCount > 1 && s.torqueDirection != 0.0f)
        erRudder += 0.03f * static_cast<float>(planeClass) + 0.02f;
    // Moves a fifth of the way each step, the same in both directions, so about two thirds of a
    // new deflection is there after five steps.
    rudderAngle = 0.8f * rudderAngle + 0.2f * y * TypeFloat(AT::kRudderDeflection) * erRudder;
    const float x2 = r + rudderAngle;
    const float kr = TypeFloat(AT::kRudderLiftSlope);
    const float absR = std::fabs(r), absX2 = std::fabs(x2);
    float cr = 0.0f;
    if (absX2 <= kSixteenDegrees) {
        cr = kr * x2;
        // A small x2 may come from rudder held against a large fin angle. The force then fades and
        // is zero with the flow square to the fin.
        if (absR > kSixteenDegrees)
            cr *= 1.0f - (MinOf(absR, kHalfPi) - kSixteenDegrees) * 0.7742673f;
    } else if (absR <= kSixteenDegrees) {
        // Meets the straight line at 16 degrees and then falls: at 32 degrees the force equals
        // that of 9.6 degrees.
        cr = 0.5f * kr * Sign(x2) * (absX2 + kSixteenDegrees) *
             (1.0f - 0.6f * (absX2 - kSixteenDegrees) / kSixteenDegrees);
    } else {
        const float x2w = WrapOnce(x2);
        // Held at the cap just past 16 degrees and down to 0.1 when x2 reaches pi.
        const float m =
            MinOf(0.5f * (1.0f - 0.8f * (absX2 - kSixteenDegrees) / (kPi - kSixteenDegrees)), kTwelveDegrees);
        cr = Sign(x2w) * kr * m;
        if (absR > kHalfPi) {
            // Reversed flow at the fin: the rudder's neutral flips to one side.
            const float t2 = MinOf((absR - kHalfPi) * 1.5915494f, 1.0f);
            float sw = Sign(x2w);
            if (sw == 0.0f)
                sw = Sign(rudderAngle);
            // A word is drawn only when neither the angle nor the rudder gives a side; drawing at
            // other times would shift the sequence for the other random rules.
            if (sw == 0.0f)
                sw = (FLIGHT::Draw() & 1) != 0 ? 1.0f : -1.0f;
            yawNeutral = -sw * t2;
            yawStickForce = (yawInput - yawNeutral) * TypeFloat(AT::kYawForceGradient) * dynamicPressure;
        }
    }
    const float finArea = finAreas[0] + finAreas[1] + finAreas[2];
    rudderSideForce = -cr * finArea * qt;
    const float spread = std::fabs(r + 0.5f * rudderAngle) + 0.1f * std::fabs(rudderAngle);
    const float rudderDrag = std::fabs(kHalfPi - absR) * finArea * qt * spread * spread;
    // Past a quarter turn the rudder's drag pushes the other way. It is added to tailDrag, so the
    // horizontal tail must have been worked out first.
    tailDrag += absX2 > kHalfPi ? -rudderDrag : rudderDrag;
}

// Reversed flow over the horizontal tail: the neutrals flip.
void PLN_PHYS::ReversedTailFlow(const TAIL_STEP& s) {
    if (!(std::fabs(s.x1) > kHalfPi))
        return;
    // A centred stick is given a side first, so the neutral lands on a full deflection.
    if (pitchInput == 0.0f)
        pitchInput = -1.0f;
    pitchNeutral = Sign(pitchInput);
    if (rollInput == 0.0f)
        rollInput = s.torqueDirection != 0.0f ? s.torqueDirection : 1.0f;
    rollNeutral = Sign(rollInput);
    // The stick forces follow the moved neutral at once: pitchInput 0.3 puts the neutral at 1,
    // leaving a difference of -0.7.
    pitchStickForce = (pitchInput - pitchNeutral) * TypeFloat(AT::kPitchForceGradient) * dynamicPressure;
    rollStickForce = (rollInput - rollNeutral) * TypeFloat(AT::kRollForceGradient) * dynamicPressure;
}

// Large angles in normal flight: the wings' lift falls past the stall, the
// tail and the fin take more of the turn.
void PLN_PHYS::LargeAngleForces() {
    if (flightState != 1 || !(bodyVelocity.z < 5.0f || 2.0f * std::fabs(bodyVelocity.x) > bodyVelocity.z))
        return;
    const float absAoa = std::fabs(angleOfAttack);
    if (absAoa > stallAnglePos) {
        // An angle 0.3 past the stall leaves 0.7 of the wing lift and makes an upward tail lift
        // 1.1 times as large. The wing's values are scaled in place, so they must be this step's
        // before the tail runs.
        const float kl = 1.0f - MinOf(absAoa - stallAnglePos, 0.85f);
        lift *= kl;
        leftWingLift *= kl;
        rightWingLift *= kl;
        if (attitude.up.y * tailLift > 0.0f)
            tailLift *= 1.8f - kl;
    }
    const float absSlip = std::fabs(sideslip);
    if (absSlip > kFifteenDegrees) {
        const float ks = 1.0f - MinOf(absSlip - kFifteenDegrees, 0.9f);
        if (finSideForce * attitude.right.y > 0.0f)
            finSideForce *= ks;
        // The rudder's force is at least doubled here, and reaches 3.8 times its size at the
        // largest slip.
        if (rudderSideForce * attitude.right.y > 0.0f)
            rudderSideForce *= 4.0f - 2.0f * ks;
    }
}

// Tail damage: a lost stabiliser half halves the tail's lift, a lost fin
// weakens the rudder.
void PLN_PHYS::TailDamageForces(const TAIL_STEP& s) {
    const int halvesLost = (s.SectionDamaged(2) ? 1 : 0) + (s.SectionDamaged(3) ? 1 : 0);
    if (halvesLost == 1)
        tailLift *= 0.5f;
    else if (halvesLost == 2)
        tailLift = 0.0f;
    // One damaged fin section or all three give the same cut: 0.7 of the force is left with
    // tailKind 1 and 0.4 with tailKind 2.
    if (s.SectionDamaged(4) || s.SectionDamaged(5) || s.SectionDamaged(6))
        rudderSideForce *= 1.0f - 0.3f * static_cast<float>(s.tailKind);
}

// The gentler levels hold a small tail force near the trimmed stick at zero.
void PLN_PHYS::GentleTailHold(const TAIL_STEP& s) {
    if (s.realistic || !(indicatedAirspeed > 1.4f * stallSpeed) || stalled != 0 || stallWarning != 0)
        return;
    // Class 0 gives 150; with automatic trim, payload weight and payload moments each take it down
    // to 0.7, together to 73.5.
    float L = 5.0f * static_cast<float>(planeClass + 30);
    if (autoTrim != 0) {
        if (payloadWeight != 0)
            L *= 0.7f;
        if (payloadMoments != 0)
            L *= 0.7f;
    }
    const float P = s.P;
    const float T = std::fabs(tailLift);
    const bool withInput = pitchInput * tailLift > 0.0f;
    // Applies only when stick and tail lift have the same sign. A force up to a twelfth of L
    // becomes zero, and one of half L stays as it is.
    if (2.0f * L > T && P < 0.01f && withInput)
        tailLift *= MaxOf(0.0f, 2.4f * T / L - 0.2f);
    else if (withInput && P < 0.04f)
        tailLift *= 20.0f * P + 0.6f;
}
