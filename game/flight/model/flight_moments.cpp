// The pitch, yaw and roll moments of a flying step: tail, damping, the
// wing's own moment, torque, payload, undercarriage and dive brakes about
// pitch; fin and rudder, damping, asymmetric thrust and rudder power about
// yaw; the wings' lift, ailerons and damping about roll; then the
// elements' loads, a broken wing or tail, the dead band that holds a
// trimmed plane steady and the hard limits.

#include <cmath>
#include <limits>

#include "flight/engines/engine_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {
namespace AT {
constexpr int kTorqueDirection = 256;
constexpr int kWingCount = 321;
constexpr int kFuselageCount = 322;
constexpr int kTailKind = 323;
constexpr int kEngineY = 332;
constexpr int kEngineSpan = 336;
constexpr int kLength = 352;
constexpr int kSpan = 356;
constexpr int kLiftArm = 372;
constexpr int kWingArea = 376;
constexpr int kCompressibilityDrag = 384;
constexpr int kRollDampingDivisor = 392;
constexpr int kWingArm = 416;
constexpr int kStabilizerArea = 420;
constexpr int kTailArm = 428;
constexpr int kFinLiftFactor = 436;
constexpr int kFinArm = 440;
constexpr int kFinHeight = 444;
constexpr int kRudderArm = 456;
constexpr int kHeight = 460;
constexpr int kGearRateFixed = 464;
constexpr int kCgOffset = 500;
constexpr int kCentreStationZ = 552;
constexpr int kWingStationX = 556;
constexpr int kWingStationZ = 560;
constexpr int kFlapMomentFactor = 644;
constexpr int kZeroLiftAngle = 664;
constexpr int kLiftSlope = 668;
constexpr int kZeroLiftDrag = 672;
constexpr int kGearDrag = 680;
constexpr int kAileronUpAngle = 688;
constexpr int kAileronDownAngle = 692;
constexpr int kRudderLiftSlope = 708;
constexpr int kRudderDeflection = 712;
constexpr int kWingMomentSlope = 716;
constexpr int kWingMomentZero = 720;
constexpr int kHasDiveBrakes = 828;
constexpr int kFlapsReduceAilerons = 829;
constexpr int kSpinFactor = 836;
constexpr int kArcadeRollDamping = 856;
constexpr int kGroundForceScale = 876;
}  // namespace AT

constexpr float kHalfPi = 1.57079633f;
constexpr std::uint32_t kElevatorLost = 0x800000;
constexpr std::uint32_t kLeftStabilizerLost = 0x1000000;
constexpr std::uint32_t kRightStabilizerLost = 0x2000000;

using FLIGHT::MaxOf;
using FLIGHT::MinOf;
using FLIGHT::Sign;

float Clamp(float x, float low, float high) {
    return MinOf(MaxOf(x, low), high);
}

// Not a number or beyond the largest float becomes 0; else |x| <= limit.
float Limited(float x, float limit) {
    if (!(std::fabs(x) <= std::numeric_limits<float>::max()))
        return 0.0f;
    return Clamp(x, -limit, limit);
}

// a / b, 0 where b is 0 (a missing area, arm or scale gives no moment).
float QuotientOrZero(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

// What the phases of one moment step share: the inputs read at its start and
// the intermediate values one phase hands the next.
struct PLN_PHYS::MOMENT_STEP {
    std::uint16_t damagedSections = 0;
    bool realistic = false, arcade = false;
    bool normal = false;     // neither stalled nor spinning
    bool steep = false;      // flying at a large angle to the airflow
    bool steepWide = false;  // that, or slow at a steep attitude or rate
    float vz = 0.0f, Vi = 0.0f, Q = 0.0f;
    float Sw = 0.0f;  // both wings' area
    float Lf = 0.0f;  // the fuselage's length
    float torqueDirection = 0.0f, groundForceScale = 0.0f, wingCount = 0.0f, densityRoot = 0.0f;
    float a = 1.0f, b = 1.7f, c = 0.04f;  // the yaw damping's gains
    float stabilizerRoll = 0.0f;          // the roll of a lost stabiliser half

    bool SectionDamaged(int i) const { return ((damagedSections >> i) & 1) != 0; }
};

void PLN_PHYS::ComputeMoments() {
    MOMENT_STEP s;
    s.realistic = realisticModel != 0;
    s.arcade = !s.realistic && level == 0;
    s.damagedSections = pendingSectionMask | brokenSectionMask;
    s.vz = bodyVelocity.z;
    s.Vi = indicatedAirspeed;
    s.Q = dynamicPressure;
    s.Sw = leftWingArea + rightWingArea;
    s.Lf = TypeFloat(AT::kLength);
    s.normal = stalled == 0 && flightState != 2;
    s.steep = flightState == 1 && (s.vz < 5.0f || 2.0f * std::fabs(bodyVelocity.x) > s.vz);
    s.torqueDirection = static_cast<float>(TypeInt(AT::kTorqueDirection));
    s.groundForceScale = TypeFloat(AT::kGroundForceScale);
    s.wingCount = static_cast<float>(TypeByte(AT::kWingCount));
    s.densityRoot = std::sqrt(MaxOf(airDensity * 0.8161473f, 0.0f));

    moment.x = PitchMoment(s);
    moment.y = YawMoment(s);
    moment.z = RollMoment(s);

    // The elements' own moments.
    ApplyLoads();

    BrokenWingMoments(s);
    LostTailMoments(s);
    HoldTrimmedMoments(s);

    moment.x = Limited(moment.x, 45.0f * pitchInertia);
    moment.y = Limited(moment.y, 40.0f * yawInertia);
    moment.z = Limited(moment.z, 60.0f * rollInertia);
}

// Pitch: the tail, damping, the wing's own moment and torque, the payload,
// the undercarriage, dive brakes and a lost stabiliser.
float PLN_PHYS::PitchMoment(MOMENT_STEP& s) {
    const float q = angularVelocity.y;
    const float Sw = s.Sw, Q = s.Q;
    float M = TypeFloat(AT::kTailArm) * tailLift;
    M -= PitchDamping(s);
    if (s.realistic) {
        if (s.normal)
            M += WingPitchMoment(s);
        if (torque != 0)
            M -= 0.1f * s.torqueDirection * q * (0.5f * s.groundForceScale + thrust) +
                 0.2f * TypeFloat(AT::kEngineY) * thrust;
    }
    if (payloadWeight != 0)
        M -= PayloadPitch(s);
    if (gearPosition > 0)
        M -= TypeFloat(AT::kGearDrag) * TypeFloat(AT::kGearRateFixed) * static_cast<float>(gearPosition) *
             Sw * Q * 0.05f;
    if (TypeByte(AT::kHasDiveBrakes) != 0 && diveBrakesOut != 0) {
        float k = TypeByte(AT::kTailKind) == 2 ? 0.03f : 0.02f;
        if (s.realistic)
            k *= 1.5f;
        M += k * Sw * Q;
    }
    LostStabiliserPitch(s, M);
    return M;
}

// The pitch damping term, taken from the pitch moment.
float PLN_PHYS::PitchDamping(const MOMENT_STEP& s) const {
    const float p = angularVelocity.x, ap = angularAcceleration.x;
    const float c = s.normal && !s.steep ? 0.005f : 0.002f;
    const float W = s.steep ? 0.5f : (stallWarning != 0 ? 1.25f : 1.0f);
    const float d = Clamp(s.densityRoot * s.vz * 0.005f, -0.6f, 0.55f);
    float Y = (d + 0.65f) * s.Lf;
    if (s.steep)
        Y *= 0.1f;
    else if (!s.normal)
        Y *= 0.5f;
    return (W * p + c * ap) * Y * s.Sw * s.Lf;
}

// The wing's own pitching moment with compressibility and the flaps.
float PLN_PHYS::WingPitchMoment(const MOMENT_STEP& s) const {
    const float g =
        compressibility != 0 && effectiveMach > 0.5f ? effectiveMach * effectiveMach - 0.25f : 0.0f;
    const float l = TypeFloat(AT::kWingMomentZero) -
                    (g + TypeFloat(AT::kWingMomentSlope) - TypeFloat(AT::kCgOffset)) * liftCoefficient +
                    5.0f * g * TypeFloat(AT::kZeroLiftAngle);
    const float h = TypeFloat(AT::kLiftSlope) * TypeFloat(AT::kFlapMomentFactor) * flapLift;
    return s.wingCount * (h + l) * s.Sw * s.Q;
}

// The nose-down moment of the stores and drop tanks, taken from the pitch
// moment (less of it at the gentler levels).
float PLN_PHYS::PayloadPitch(const MOMENT_STEP& s) const {
    const FLIGHT::ATTITUDE& att = attitude;
    float P = ((dropTankFuel[0] + dropTankFuel[2] + rackLoadMass[0] + rackLoadMass[2]) *
                   TypeFloat(AT::kWingStationZ) +
               (dropTankFuel[1] + rackLoadMass[1]) * TypeFloat(AT::kCentreStationZ)) *
              att.cosBank * att.cosPitch * 9.81f;
    const float k = 0.6f - 0.05f * static_cast<float>(planeClass);
    if (!s.realistic)
        P *= s.arcade ? k * k : k;
    return P;
}

// A lost tail end or stabiliser half: its pitch into M, its roll kept for
// the roll moment.
void PLN_PHYS::LostStabiliserPitch(MOMENT_STEP& s, float& M) const {
    const float p = angularVelocity.x;
    const float limit = 4.0f * pitchInertia;
    const float X0 = (TypeFloat(AT::kWingMomentZero) - 0.02f * p) * (s.Sw + 0.1f) * s.wingCount * s.Q;
    const bool left = s.SectionDamaged(2), right = s.SectionDamaged(3);
    if (s.SectionDamaged(7)) {
        const float X = Clamp(0.1f * X0, -limit, limit);
        M += X;
        s.stabilizerRoll = X;
    } else if (TypeByte(AT::kFuselageCount) < 2 && (left || right)) {
        const float area = TypeFloat(AT::kStabilizerArea);
        const float X =
            Clamp(QuotientOrZero(X0 * area * 0.04f, leftStabilizerArea + rightStabilizerArea + 0.1f * area),
                  -limit, limit);
        if (left)
            M += X;
        if (right)
            M += X;
        s.stabilizerRoll = left && right ? 0.0f : (left ? -X : X);
    }
}

// Yaw: damping, fin and rudder, asymmetric thrust, the rudder's power, the
// wings' drag and torque.
float PLN_PHYS::YawMoment(MOMENT_STEP& s) {
    const float p = angularVelocity.x;
    YawDampingGains(s);
    float N = YawDamping(s);
    const float rudderArm = TypeFloat(AT::kRudderArm);
    if (flightState == 2)
        N += TypeFloat(AT::kFinArm) * finSideForce + rudderArm * rudderSideForce;
    else
        N += (0.5f * TypeFloat(AT::kFinArm) + 0.2f) * fuselMomPart * finSideForce +
             rudderArm * rudderSideForce * tailMomPart;
    AddThrustAsymmetry(s, N);
    if (flightState != 2 && (stalled == 0 || std::fabs(bodyVelocity.x) + std::fabs(bodyVelocity.y) > s.vz))
        AddRudderPower(s, N);
    if (s.realistic) {
        float wingYaw = (rightWingDrag - leftWingDrag) * TypeFloat(AT::kLiftArm);
        if (stalled != 0)
            wingYaw *= TypeFloat(AT::kSpinFactor);
        N += wingYaw;
        if (torque != 0)
            N -= 0.1f * s.torqueDirection * p * (0.5f * s.groundForceScale + thrust);
    }
    return N;
}

// The yaw damping's gains by the flight state and speed, and whether the
// plane flies steep or slow and wide.
void PLN_PHYS::YawDampingGains(MOMENT_STEP& s) const {
    const FLIGHT::ATTITUDE& att = attitude;
    const float q = angularVelocity.y;
    const float Vi = s.Vi, vz = s.vz;
    float a = 1.0f, b = 1.7f, c = 0.04f;
    if (flightState == 2)
        a = stallTime > 5.0f ? 0.6f : 0.95f - 0.07f * stallTime;
    s.steepWide = s.steep || (flightState != 2 && Vi < 0.7f * stallSpeed &&
                              (att.pitchAngle > 1.0471976f || std::fabs(att.absBank - kHalfPi) < 0.2617994f ||
                               std::fabs(q) > 0.5f));
    if (flightState == 1) {
        if (Vi > 0.9f * stallSpeed && vz > 5.0f) {
            b = MaxOf(1.4f + (cruiseSpeed - Vi) * inverseCruiseSpeed, 1.8f);
        } else if (s.steepWide) {
            a = b = 0.25f;
            c = 0.01f;
        } else {
            a = b = MaxOf(1.0f + 0.5f * (Vi - stallSpeed) * inverseStallSpeed, 0.5f);
        }
    } else if (vz < 0.0f) {
        a = 0.25f;
        b = 0.5f;
        c = 0.01f;
    }
    s.a = a;
    s.b = b;
    s.c = c;
}

// The yaw damping of the fuselages, stronger against the pedals.
float PLN_PHYS::YawDamping(const MOMENT_STEP& s) const {
    const float q = angularVelocity.y, aq = angularAcceleration.y;
    const float d = Clamp(s.densityRoot * (s.vz - 10.0f) * 0.005f, -0.4f, 0.7f);
    const float Y = (d + 0.7f) * s.Lf;
    const float fuselages = static_cast<float>(MinOf<int>(TypeByte(AT::kFuselageCount), 2));
    float N = -2.0f * (s.c * aq + s.b * q) * TypeFloat(AT::kFinLiftFactor) * fuselages * s.a * Y * s.Lf;
    const float e = (yawInput - yawNeutral) * q;
    if (s.realistic) {
        if (flightState != 2 && !s.steepWide)
            N *= e > 0.001f ? 3.5f : 4.0f;
    } else {
        N *= s.steepWide ? 1.5f : (e > 0.001f ? 2.0f : 5.0f);
    }
    return N;
}

// The yaw of unequal thrust on two, three or four engines.
void PLN_PHYS::AddThrustAsymmetry(const MOMENT_STEP& s, float& N) {
    float E = TypeFloat(AT::kEngineSpan);
    if (!s.realistic)
        E *= s.arcade ? 0.7f : 0.85f;
    float t[kEngineSlots] = {};
    for (int slot = 0; slot < engineCount && slot < kEngineSlots; ++slot)
        if (PLN_ENGINE* engine = EngineAt(slot))
            t[slot] = engine->ComputeThrust(false);
    if (engineCount == 2)
        N += (t[0] - t[1]) * E;
    else if (engineCount == 3)
        N += (t[1] - t[2]) * E;
    else if (engineCount == 4)
        N += ((t[0] - t[1]) + 2.0f * (t[2] - t[3])) * E;
}

// The rudder's own power, within what the yaw and the rudder's side force allow.
void PLN_PHYS::AddRudderPower(const MOMENT_STEP& s, float& N) const {
    const float q = angularVelocity.y;
    const float rudderArm = TypeFloat(AT::kRudderArm);
    const float g = MaxOf(1.0f - 4.0f * sideslip * sideslip, 0.1f);
    const float NR = -0.5f * TypeFloat(AT::kRudderDeflection) * TypeFloat(AT::kRudderLiftSlope) * yawInput *
                     std::fabs(yawInput) * (finAreas[0] + finAreas[1] + finAreas[2]) * rudderArm * g * s.Q *
                     tailEffIncr;
    const float Mr = rudderArm * rudderSideForce * tailMomPart;
    if (N * yawInput > 0.0f && !s.steepWide) {
        const float L = MaxOf(MinOf(std::fabs(N) * (0.5f - Sign(tailEffIncr) * std::fabs(q)),
                                    std::fabs(Mr) * (tailEffIncr + 0.75f)),
                              0.0f);
        N += Clamp(NR, -L, L);
    } else {
        N += Sign(yawInput) *
             MinOf(0.5f * (1.0f + tailEffIncr) * std::fabs(NR), 1.5f * MinOf(std::fabs(Mr), std::fabs(N)));
    }
}

// The ailerons' effectiveness by the speed, times the stick, less with the
// flaps down on a type whose flaps take aileron span.
float PLN_PHYS::AileronCommand(const MOMENT_STEP& s) const {
    const float Vi = s.Vi;
    float u = 0.0f;
    if (s.realistic && !s.normal) {
        u = 0.5f / (stallTime + 1.0f) + 0.3f;
    } else {
        const float V = s.realistic ? airflowSpeed : Vi;
        if (V < 1.2f * stallSpeed)
            u = 0.351f * V * inverseStallSpeed + 0.2f;
        else if (Vi < 1.2f * cruiseSpeed)
            u = 0.417f * Vi * inverseCruiseSpeed + 0.5f;
        else
            u = 0.6f * cruiseSpeed / Vi + 0.5f;
    }
    float ua = u * rollInput;
    if (TypeByte(AT::kFlapsReduceAilerons) != 0 && flapFraction > 0.1f)
        ua *= 1.04f - 0.4f * flapFraction;
    return ua;
}

// Roll: the wings' lift, the ailerons and damping, the payload and a lost
// stabiliser half.
float PLN_PHYS::RollMoment(const MOMENT_STEP& s) {
    const FLIGHT::ATTITUDE& att = attitude;
    const float r = angularVelocity.z, ar = angularAcceleration.z;
    const float Sw = s.Sw, Q = s.Q;
    const float kR = MaxOf(s.b - 0.2f, 0.8f);
    const float liftArm = TypeFloat(AT::kLiftArm);
    float Lr = (leftWingLift - rightWingLift) * liftArm;
    const float upAngle = TypeFloat(AT::kAileronUpAngle), downAngle = TypeFloat(AT::kAileronDownAngle);
    const float first = rollInput > 0.0f ? downAngle : upAngle;
    const float second = rollInput > 0.0f ? upAngle : downAngle;
    const float ua = AileronCommand(s);
    const float smallerWing = MinOf(leftWingArea, rightWingArea);
    const float compressionDamping = 1.0f + 0.2f * TypeFloat(AT::kCompressibilityDrag) * inverseWingArea * Q;
    const float dampingDivisor = TypeFloat(AT::kRollDampingDivisor) + 2.0f;
    float R = 0.0f, D = 0.0f;
    if (s.realistic) {
        if (stalled != 0)
            Lr *= TypeFloat(AT::kSpinFactor);
        const float savedPos = stallAnglePos, savedNeg = stallAngleNeg;
        stallAnglePos = stallAngles[0];
        stallAngleNeg = stallAngles[1];
        float cnL = 0.0f, cnR = 0.0f, axial = 0.0f;
        const float d0 = TypeFloat(AT::kZeroLiftDrag);
        WingCoefficients(leftWingAngle, ua * first, d0, cnL, axial);
        WingCoefficients(rightWingAngle, -ua * second, d0, cnR, axial);
        stallAnglePos = savedPos;
        stallAngleNeg = savedNeg;
        R = (cnL * leftAileronArea - cnR * rightAileronArea) * Sw * TypeFloat(AT::kWingArm) *
                inverseWingArea * Q +
            Lr + TypeFloat(AT::kHeight) * rudderSideForce + TypeFloat(AT::kFinHeight) * finSideForce;
        if (engineKind != 2 && torque != 0)
            R -= 0.04f * s.torqueDirection * thrust;
        D = (kR * r + 0.04f * ar) * compressionDamping * (Sw + 0.1f) *
            QuotientOrZero(liftArm * 10.0f, dampingDivisor) * smallerWing * inverseWingArea * (s.a - 0.05f);
    } else {
        float R0 = 0.6f * Q * TypeFloat(AT::kWingArm) * TypeFloat(AT::kLiftSlope) *
                   ((leftWingAngle + ua * first) * leftAileronArea -
                    (rightWingAngle - ua * second) * rightAileronArea);
        if (s.vz < 0.0f)
            R0 = -R0;
        R = 2.0f * R0 * smallerWing * inverseWingArea + Lr;
        D = (kR * r + 0.03f * ar) * compressionDamping * (Sw + 0.1f) *
            QuotientOrZero(liftArm * 13.0f, dampingDivisor) * TypeFloat(AT::kArcadeRollDamping) *
            inverseWingArea * smallerWing;
    }
    R -= 2.0f * D;
    if (payloadWeight != 0)
        R += (dropTankFuel[2] + rackLoadMass[2] - rackLoadMass[0] - dropTankFuel[0]) *
             TypeFloat(AT::kWingStationX) * att.cosBank * att.cosPitch * 9.81f;
    R += s.stabilizerRoll;
    return R;
}

// A broken wing: the roll toward the lost side, torque or a spin on what is
// left, the airframe's break.
void PLN_PHYS::BrokenWingMoments(const MOMENT_STEP& s) {
    if ((brokenSectionMask & 0x3) == 0)
        return;
    const FLIGHT::ATTITUDE& att = attitude;
    const float r = angularVelocity.z;
    const float Q = s.Q;
    const float wingArea = TypeFloat(AT::kWingArea);
    const float as = (rightWingArea - leftWingArea) * inverseWingArea;
    const float qk = MinOf(0.005f * Q, 20.0f);
    if (leftWingArea + rightWingArea < 0.2f * wingArea && s.torqueDirection != 0.0f) {
        if (engineKind != 2) {
            moment.z -= QuotientOrZero(10.0f * s.torqueDirection * rollInertia * thrust, s.groundForceScale);
        } else if (std::fabs(r) < 2.0f) {
            float sr = Sign(r);
            if (sr == 0.0f)
                sr = (FLIGHT::Draw() & 1) == 0 ? 1.0f : -1.0f;
            moment.z -= 4.0f * sr * rollInertia * qk;
        }
    } else if (leftWingArea < 0.1f * wingArea) {
        moment.z -= qk * rollInertia;
    } else if (rightWingArea < 0.1f * wingArea) {
        moment.z += qk * rollInertia;
    }
    if ((stateFlags & PLN_STATE::kAirframeBroken) != 0) {
        moment.z -= 4.0f * qk * rollInertia * (as + 0.1f * r);
        moment.x -= 0.2f * pitchInertia * att.up.y * qk;
    }
    moment.z += rollInertia * (2.0f * as * att.up.y - (s.Sw * inverseWingArea + 0.1f) * r);
}

// The horizontal tail lost in part: one half's roll, or without the
// elevator the tail's weathervane pitch.
void PLN_PHYS::LostTailMoments(const MOMENT_STEP& s) {
    const bool leftLost = (stateFlags & kLeftStabilizerLost) != 0;
    const bool rightLost = (stateFlags & kRightStabilizerLost) != 0;
    if ((stateFlags & kElevatorLost) == 0) {
        if (leftLost != rightLost)
            moment.z += (leftLost ? -1.0f : 1.0f) * (TypeFloat(AT::kSpan) * tailLift - 0.1f * rollInertia);
    } else if (!s.SectionDamaged(7)) {
        const float p = angularVelocity.x, ap = angularAcceleration.x;
        const float al = Clamp(angleOfAttack, -kHalfPi, kHalfPi);
        const float v = MinOf(0.02f * s.Vi, 2.0f);
        moment.x +=
            0.5f * (s.Q * (al - p - 0.01f * ap) - 0.5f * (1.0f + attitude.forward.y) * pitchInertia * v);
    }
}

// The dead band that holds a trimmed plane steady.
void PLN_PHYS::HoldTrimmedMoments(const MOMENT_STEP& s) {
    const bool realistic = s.realistic;
    const FLIGHT::ATTITUDE& att = attitude;
    const float L0 = realistic ? 4.0f : 20.0f;
    const float absPitch = std::fabs(moment.x);
    if (absPitch < 5.0f * L0 && std::fabs(pitchInput - elevatorTrim) < 0.05f) {
        moment.x = 0.0f;
        if (!realistic && std::fabs(angularVelocity.x) < 0.01f)
            angularVelocity.x = 0.0f;
    } else if (absPitch < 20.0f * L0) {
        moment.x *= 1.0f - 0.02f * (20.0f * L0 - absPitch) / L0;
    }
    if (std::fabs(moment.y) < L0 && std::fabs(yawInput - rudderTrim) < 0.05f) {
        moment.y = 0.0f;
        if (std::fabs(angularVelocity.y) < 0.01f)
            angularVelocity.y *= realistic ? 0.75f : 0.5f;
    }
    if (std::fabs(moment.z) < L0 && att.bank * moment.z >= 0.0f) {
        moment.z = 0.0f;
        if (!realistic && std::fabs(angularVelocity.z) < 0.01f && att.absBank < 0.0052360f)
            angularVelocity.z = 0.0f;
    }
}
