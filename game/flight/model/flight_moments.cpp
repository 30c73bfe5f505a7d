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

void PLN_PHYS::ComputeMoments() {
    const bool realistic = realisticModel != 0;
    const bool arcade = !realistic && level == 0;
    const std::uint16_t damagedSections = pendingSectionMask | brokenSectionMask;
    const auto sectionDamaged = [damagedSections](int i) { return ((damagedSections >> i) & 1) != 0; };
    const FLIGHT::ATTITUDE& att = attitude;
    const float p = angularVelocity.x, q = angularVelocity.y, r = angularVelocity.z;
    const float ap = angularAcceleration.x, aq = angularAcceleration.y, ar = angularAcceleration.z;
    const float vz = bodyVelocity.z;
    const float Vi = indicatedAirspeed;
    const float Q = dynamicPressure;
    const float Sw = leftWingArea + rightWingArea;
    const float Lf = TypeFloat(AT::kLength);
    const bool normal = stalled == 0 && flightState != 2;
    const bool steep = flightState == 1 && (vz < 5.0f || 2.0f * std::fabs(bodyVelocity.x) > vz);
    const float torqueDirection = static_cast<float>(TypeInt(AT::kTorqueDirection));
    const float groundForceScale = TypeFloat(AT::kGroundForceScale);
    const float wingCount = static_cast<float>(TypeByte(AT::kWingCount));
    const float densityRoot = std::sqrt(MaxOf(airDensity * 0.8161473f, 0.0f));

    // Pitch.
    float M = TypeFloat(AT::kTailArm) * tailLift;
    {
        const float c = normal && !steep ? 0.005f : 0.002f;
        const float W = steep ? 0.5f : (stallWarning != 0 ? 1.25f : 1.0f);
        const float d = Clamp(densityRoot * vz * 0.005f, -0.6f, 0.55f);
        float Y = (d + 0.65f) * Lf;
        if (steep)
            Y *= 0.1f;
        else if (!normal)
            Y *= 0.5f;
        M -= (W * p + c * ap) * Y * Sw * Lf;
    }
    if (realistic) {
        if (normal) {
            const float g =
                compressibility != 0 && effectiveMach > 0.5f ? effectiveMach * effectiveMach - 0.25f : 0.0f;
            const float l =
                TypeFloat(AT::kWingMomentZero) -
                (g + TypeFloat(AT::kWingMomentSlope) - TypeFloat(AT::kCgOffset)) * liftCoefficient +
                5.0f * g * TypeFloat(AT::kZeroLiftAngle);
            const float h = TypeFloat(AT::kLiftSlope) * TypeFloat(AT::kFlapMomentFactor) * flapLift;
            M += wingCount * (h + l) * Sw * Q;
        }
        if (torque != 0)
            M -= 0.1f * torqueDirection * q * (0.5f * groundForceScale + thrust) +
                 0.2f * TypeFloat(AT::kEngineY) * thrust;
    }
    if (payloadWeight != 0) {
        float P = ((dropTankFuel[0] + dropTankFuel[2] + rackLoadMass[0] + rackLoadMass[2]) *
                       TypeFloat(AT::kWingStationZ) +
                   (dropTankFuel[1] + rackLoadMass[1]) * TypeFloat(AT::kCentreStationZ)) *
                  att.cosBank * att.cosPitch * 9.81f;
        const float k = 0.6f - 0.05f * static_cast<float>(planeClass);
        if (!realistic)
            P *= arcade ? k * k : k;
        M -= P;
    }
    if (gearPosition > 0)
        M -= TypeFloat(AT::kGearDrag) * TypeFloat(AT::kGearRateFixed) * static_cast<float>(gearPosition) *
             Sw * Q * 0.05f;
    if (TypeByte(AT::kHasDiveBrakes) != 0 && diveBrakesOut != 0) {
        float k = TypeByte(AT::kTailKind) == 2 ? 0.03f : 0.02f;
        if (realistic)
            k *= 1.5f;
        M += k * Sw * Q;
    }
    float T = 0.0f;  // the roll of a lost stabiliser half
    {
        const float limit = 4.0f * pitchInertia;
        const float X0 = (TypeFloat(AT::kWingMomentZero) - 0.02f * p) * (Sw + 0.1f) * wingCount * Q;
        if (sectionDamaged(7)) {
            const float X = Clamp(0.1f * X0, -limit, limit);
            M += X;
            T = X;
        } else if (TypeByte(AT::kFuselageCount) < 2 && (sectionDamaged(2) || sectionDamaged(3))) {
            const float area = TypeFloat(AT::kStabilizerArea);
            const float X = Clamp(
                QuotientOrZero(X0 * area * 0.04f, leftStabilizerArea + rightStabilizerArea + 0.1f * area),
                -limit, limit);
            if (sectionDamaged(2))
                M += X;
            if (sectionDamaged(3))
                M += X;
            T = sectionDamaged(2) && sectionDamaged(3) ? 0.0f : (sectionDamaged(2) ? -X : X);
        }
    }
    moment.x = M;

    // Yaw.
    float a = 1.0f, b = 1.7f, c = 0.04f;
    if (flightState == 2)
        a = stallTime > 5.0f ? 0.6f : 0.95f - 0.07f * stallTime;
    const bool steepWide = steep || (flightState != 2 && Vi < 0.7f * stallSpeed &&
                                     (att.pitchAngle > 1.0471976f ||
                                      std::fabs(att.absBank - kHalfPi) < 0.2617994f || std::fabs(q) > 0.5f));
    if (flightState == 1) {
        if (Vi > 0.9f * stallSpeed && vz > 5.0f) {
            b = MaxOf(1.4f + (cruiseSpeed - Vi) * inverseCruiseSpeed, 1.8f);
        } else if (steepWide) {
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
    float N = 0.0f;
    {
        const float d = Clamp(densityRoot * (vz - 10.0f) * 0.005f, -0.4f, 0.7f);
        const float Y = (d + 0.7f) * Lf;
        const float fuselages = static_cast<float>(MinOf<int>(TypeByte(AT::kFuselageCount), 2));
        N = -2.0f * (c * aq + b * q) * TypeFloat(AT::kFinLiftFactor) * fuselages * a * Y * Lf;
        const float e = (yawInput - yawNeutral) * q;
        if (realistic) {
            if (flightState != 2 && !steepWide)
                N *= e > 0.001f ? 3.5f : 4.0f;
        } else {
            N *= steepWide ? 1.5f : (e > 0.001f ? 2.0f : 5.0f);
        }
    }
    const float rudderArm = TypeFloat(AT::kRudderArm);
    if (flightState == 2)
        N += TypeFloat(AT::kFinArm) * finSideForce + rudderArm * rudderSideForce;
    else
        N += (0.5f * TypeFloat(AT::kFinArm) + 0.2f) * fuselMomPart * finSideForce +
             rudderArm * rudderSideForce * tailMomPart;
    {
        float E = TypeFloat(AT::kEngineSpan);
        if (!realistic)
            E *= arcade ? 0.7f : 0.85f;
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
    if (flightState != 2 && (stalled == 0 || std::fabs(bodyVelocity.x) + std::fabs(bodyVelocity.y) > vz)) {
        const float g = MaxOf(1.0f - 4.0f * sideslip * sideslip, 0.1f);
        const float NR = -0.5f * TypeFloat(AT::kRudderDeflection) * TypeFloat(AT::kRudderLiftSlope) *
                         yawInput * std::fabs(yawInput) * (finAreas[0] + finAreas[1] + finAreas[2]) *
                         rudderArm * g * Q * tailEffIncr;
        const float Mr = rudderArm * rudderSideForce * tailMomPart;
        if (N * yawInput > 0.0f && !steepWide) {
            const float L = MaxOf(MinOf(std::fabs(N) * (0.5f - Sign(tailEffIncr) * std::fabs(q)),
                                        std::fabs(Mr) * (tailEffIncr + 0.75f)),
                                  0.0f);
            N += Clamp(NR, -L, L);
        } else {
            N += Sign(yawInput) * MinOf(0.5f * (1.0f + tailEffIncr) * std::fabs(NR),
                                        1.5f * MinOf(std::fabs(Mr), std::fabs(N)));
        }
    }
    if (realistic) {
        float wingYaw = (rightWingDrag - leftWingDrag) * TypeFloat(AT::kLiftArm);
        if (stalled != 0)
            wingYaw *= TypeFloat(AT::kSpinFactor);
        N += wingYaw;
        if (torque != 0)
            N -= 0.1f * torqueDirection * p * (0.5f * groundForceScale + thrust);
    }
    moment.y = N;

    // Roll.
    const float kR = MaxOf(b - 0.2f, 0.8f);
    const float liftArm = TypeFloat(AT::kLiftArm);
    float Lr = (leftWingLift - rightWingLift) * liftArm;
    const float upAngle = TypeFloat(AT::kAileronUpAngle), downAngle = TypeFloat(AT::kAileronDownAngle);
    const float first = rollInput > 0.0f ? downAngle : upAngle;
    const float second = rollInput > 0.0f ? upAngle : downAngle;
    float u = 0.0f;
    if (realistic && !normal) {
        u = 0.5f / (stallTime + 1.0f) + 0.3f;
    } else {
        const float V = realistic ? airflowSpeed : Vi;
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
    const float smallerWing = MinOf(leftWingArea, rightWingArea);
    const float compressionDamping = 1.0f + 0.2f * TypeFloat(AT::kCompressibilityDrag) * inverseWingArea * Q;
    const float dampingDivisor = TypeFloat(AT::kRollDampingDivisor) + 2.0f;
    float R = 0.0f, D = 0.0f;
    if (realistic) {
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
            R -= 0.04f * torqueDirection * thrust;
        D = (kR * r + 0.04f * ar) * compressionDamping * (Sw + 0.1f) *
            QuotientOrZero(liftArm * 10.0f, dampingDivisor) * smallerWing * inverseWingArea * (a - 0.05f);
    } else {
        float R0 = 0.6f * Q * TypeFloat(AT::kWingArm) * TypeFloat(AT::kLiftSlope) *
                   ((leftWingAngle + ua * first) * leftAileronArea -
                    (rightWingAngle - ua * second) * rightAileronArea);
        if (vz < 0.0f)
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
    R += T;
    moment.z = R;

    // The elements' own moments.
    ApplyLoads();

    // A broken wing.
    if ((brokenSectionMask & 0x3) != 0) {
        const float wingArea = TypeFloat(AT::kWingArea);
        const float as = (rightWingArea - leftWingArea) * inverseWingArea;
        const float qk = MinOf(0.005f * Q, 20.0f);
        if (leftWingArea + rightWingArea < 0.2f * wingArea && torqueDirection != 0.0f) {
            if (engineKind != 2) {
                moment.z -= QuotientOrZero(10.0f * torqueDirection * rollInertia * thrust, groundForceScale);
            } else if (std::fabs(r) < 2.0f) {
                float s = Sign(r);
                if (s == 0.0f)
                    s = (FLIGHT::Draw() & 1) == 0 ? 1.0f : -1.0f;
                moment.z -= 4.0f * s * rollInertia * qk;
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
        moment.z += rollInertia * (2.0f * as * att.up.y - (Sw * inverseWingArea + 0.1f) * r);
    }

    // The horizontal tail lost in part.
    const bool leftLost = (stateFlags & kLeftStabilizerLost) != 0;
    const bool rightLost = (stateFlags & kRightStabilizerLost) != 0;
    if ((stateFlags & kElevatorLost) == 0) {
        if (leftLost != rightLost)
            moment.z += (leftLost ? -1.0f : 1.0f) * (TypeFloat(AT::kSpan) * tailLift - 0.1f * rollInertia);
    } else if (!sectionDamaged(7)) {
        const float al = Clamp(angleOfAttack, -kHalfPi, kHalfPi);
        const float v = MinOf(0.02f * Vi, 2.0f);
        moment.x += 0.5f * (Q * (al - p - 0.01f * ap) - 0.5f * (1.0f + att.forward.y) * pitchInertia * v);
    }

    // The dead band that holds a trimmed plane steady.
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

    moment.x = Limited(moment.x, 45.0f * pitchInertia);
    moment.y = Limited(moment.y, 40.0f * yawInertia);
    moment.z = Limited(moment.z, 60.0f * rollInertia);
}
