// The forces of the wings and the fin in a step: the base drag with flaps,
// dive brakes, undercarriage and compressibility, the stall angles of the
// step, lift and drag of one surface (arcade and intermediate) or of two
// wings (realistic), then the fin.

#include <cmath>
#include <numbers>

#include "flight/data/phys_data.h"
#include "flight/model/altitude_drag.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;
constexpr int kWingCount = 321;
constexpr int kFuselageCount = 322;
constexpr int kDataFlags = 324;
constexpr int kSlipWingRange = 396;
constexpr int kDihedral = 404;
constexpr int kWingArm = 416;
constexpr int kFinLiftFactor = 436;
constexpr int kFinArm = 440;
constexpr int kGearRateFixed = 464;
constexpr int kFlapStageDeflection = 632;
constexpr int kFlapLiftFactor = 640;
constexpr int kZeroLiftDrag = 672;
constexpr int kFlapDrag = 676;
constexpr int kGearDrag = 680;
constexpr int kPropwashStall = 724;
constexpr int kDiveBrakeDrag = 832;
constexpr int kArcadeDragFactor = 860;
constexpr int kIntermediateDragFactor = 864;
constexpr int kCriticalAltitude = 868;
constexpr int kHasSlats = 872;
constexpr int kAutomaticSlats = 873;

constexpr float kSlatGain = 0.0401426f;  // 2.3 degrees
constexpr std::uint32_t kFlapLost = 0x10000;
// Either bit halves the flap lift, and both together still halve it only once.
constexpr std::uint32_t kFlapHalfLost = 0x8000 | 0x20000;

float Clamp01(float x) {
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}
}  // namespace

// Besides returning the drag it refreshes flapLift, so TwoWingForces calls it once, ahead of both
// wings' coefficients.
float PLN_PHYS::BaseDragCoefficient() {
    float d0 = TypeFloat(kZeroLiftDrag);
    flapLift = 0.0f;
    if (flapDeflection != 0.0f) {
        // Flaps lose effect as they go down: with flapEffectiveness 1 the bracket is 0.8 at a
        // deflection of 0.17 and about 0.62 at 0.6.
        flapLift = (0.8f - (flapDeflection - 0.17f) * flapEffectiveness * 0.42f) *
                   TypeFloat(kFlapLiftFactor) * flapDeflection;
        // Only the flaps' own loss bits count: bit 0x1 is the racks' left-wing rockets.
        if ((lostPartsMask & kFlapLost) != 0)
            flapLift = 0.0f;
        else if ((lostPartsMask & kFlapHalfLost) != 0)
            flapLift *= 0.5f;
        // The cube keeps small settings cheap: 30 degrees costs an eighth of kFlapDrag, 60 degrees
        // about 0.65 of it.
        const float sf = std::sin(flapDeflection);
        float flapDrag = TypeFloat(kFlapDrag) * sf * sf * sf;
        if (angleOfAttack + TypeFloat(PHYS_FIELD::kWingIncidence) >= 0.5f * kPi)
            flapDrag *= 2.0f;
        if (level == 0)
            flapDrag *= 0.8f;
        d0 += flapDrag;
    }
    if (diveBrakesOut != 0 && TypeByte(PHYS_FIELD::kHasDiveBrakes) != 0)
        d0 += TypeFloat(kDiveBrakeDrag);
    if (TypeByte(kDataFlags) < 2 && gearPosition != 0)
        d0 += TypeFloat(kGearDrag) * TypeFloat(kGearRateFixed) * static_cast<float>(gearPosition);
    const float m = engineKind == 2 ? effectiveMach : mach;
    // The factor is exactly 1 at Mach 0.73, so the rise starts without a jump; at 0.83 it is 1.21.
    if (m > 0.73f)
        d0 *= (m + 0.27f) * (m + 0.27f);
    return d0;
}

// Blends the clean pair (0 and 1) with the flaps-down pair (2 and 3) by flapFraction: 16 and 14
// degrees at one half give 15. Slats and propwash then widen the range on both sides.
// WingCoefficients reads the result, so this must run first.
void PLN_PHYS::StallAnglesOfTheStep() {
    stallAnglePos = (1.0f - flapFraction) * stallAngles[0] + flapFraction * stallAngles[2];
    stallAngleNeg = (1.0f - flapFraction) * stallAngles[1] + flapFraction * stallAngles[3];
    if (TypeByte(kHasSlats) != 0) {
        const float gain = realisticModel != 0 ? kSlatGain : criticalAOA * kSlatGain;
        if (TypeByte(kAutomaticSlats) != 0) {
            if (indicatedAirspeed <= 1.45f * stallSpeed) {
                slatFraction = 1.0f;
            } else if (indicatedAirspeed < 1.6f * cruiseSpeed) {
                slatFraction = 1.0f - Clamp01((indicatedAirspeed - 1.45f * stallSpeed) * inverseStallSpeed);
                // Both angles are still those of the previous step here, because ComputeWingForces
                // sets them after this call. With a stall angle of 16 degrees and both wings at
                // 10, the sum of 20 brings the slats out by a further 4 / 16 = 0.25.
                const float sum = leftWingAngle + rightWingAngle;
                if (sum > stallAngles[0] && indicatedAirspeed < 1.2f * cruiseSpeed && stallAngles[0] != 0.0f)
                    slatFraction = Clamp01(slatFraction + (sum - stallAngles[0]) / stallAngles[0]);
            }
        } else if (flapTargetStage == 0 && flapMotion == 0.0f) {
            slatFraction = 0.0f;
        } else if (flapStageCount == 1) {
            slatFraction = flapFraction;
        } else {
            const float stage = TypeFloat(kFlapStageDeflection);
            // The slats are fully out once the flaps reach this stage; half its deflection gives
            // half the slats.
            slatFraction = stage > 0.0f ? FLIGHT::MinOf(1.0f, flapDeflection / stage) : 1.0f;
        }
        stallAnglePos += gain * slatFraction;
        stallAngleNeg -= gain * slatFraction;
    } else {
        slatFraction = 0.0f;
    }
    if (engineKind != 2 && thrust > 0.0f) {
        stallAnglePos += TypeFloat(kPropwashStall) * thrust;
        stallAngleNeg -= TypeFloat(kPropwashStall) * thrust;
    }
}

// One set of coefficients serves both wings, which differ only by their area and by the sideslip
// factors. Lift and forward pull are held to limits that follow the wing loading w. Returns
// whether the flow is attached.
bool PLN_PHYS::OneSurfaceForces(float a0) {
    float cn = 0.0f, ca = 0.0f;
    const bool attached = WingCoefficients(a0, flapLift, BaseDragCoefficient(), cn, ca);
    liftCoefficient = cn;
    float L = cn * dynamicPressure;
    float D = ca * dynamicPressure;
    const bool arcade = level == 0;
    if (dynamicPressure > 100.0f) {
        const float wingArea = TypeFloat(PHYS_FIELD::kWingArea);
        const float w = wingArea > 0.0f ? mass / wingArea : 0.0f;
        const float limit = (arcade ? 200.0f : 130.0f) * w;
        if (L > limit) {
            // Half of the excess over the limit is kept, up to 1.5 times the limit: 1.4 limits
            // become 1.2, and from 2 limits on the result stays at 1.5. Negative lift is not
            // limited.
            L = FLIGHT::MinOf((L + limit) * 0.5f, 1.5f * limit);
            // Keeps the coefficient in step with the limited lift.
            liftCoefficient = L / dynamicPressure;
        }
        const float fy = attitude.forward.y, ry = std::fabs(attitude.right.y);
        // Largest forward pull, raised with the nose up and lowered in a bank or with flaps. In
        // level flight with the flaps up it is 4.2 w in arcade and 2.8 w otherwise.
        float pull = (arcade ? fy + 4.2f - 0.8f * ry : 0.7f * fy + 2.8f - 0.6f * ry) *
                     (1.0f - 0.2f * flapFraction) * w;
        if (std::fabs(a0) > 8.0f * kDegree)
            pull *= std::fabs(a0) + 1.0f - 8.0f * kDegree;
        // A negative D pulls the plane forward. In arcade -1.2 pulls become -1.1, and the result
        // stops at -1.25.
        if (D < -pull)
            D = FLIGHT::MaxOf((D - pull) * 0.5f, -(arcade ? 1.25f : 1.15f) * pull);
    }
    leftWingLift = L * leftWingArea;
    rightWingLift = L * rightWingArea;
    const float slip = std::fabs(sideslip);
    // Positive sideslip favours the right wing. Its gain stops growing at 4 degrees, while the
    // other wing's loss stops at a tenth.
    const float gain = 1.0f + FLIGHT::MinOf(slip, 4.0f * kDegree) * TypeFloat(kDihedral);
    const float loss = FLIGHT::MaxOf(1.0f - 0.2f * slip, 0.9f);
    if (sideslip > 0.0f) {
        leftWingLift *= loss;
        rightWingLift *= gain;
    } else {
        rightWingLift *= loss;
        leftWingLift *= gain;
    }
    lift = leftWingLift + rightWingLift;
    // Only true drag is scaled by type and altitude; a forward pull passes unchanged.
    if (D > 0.0f) {
        float k = TypeFloat(arcade ? kArcadeDragFactor : kIntermediateDragFactor);
        const float h = static_cast<float>(worldPosition[1]);
        float factor;
        if (engineKind == 2) {
            // Phases the type factor in with speed: a k of 1.4 gives 0.6 at Mach 0, 1 at Mach 0.25
            // and the full 1.4 at Mach 0.5, where the two forms join.
            if (k > 1.0f && mach < 0.5f)
                k = (k - 1.0f) * mach * 4.0f + (2.0f - k);
            factor = FLIGHT::JetAltitudeDragFactor(level, h);
        } else {
            factor = FLIGHT::PropellerAltitudeDragFactor(level, TypeFloat(kCriticalAltitude), planeClass, h);
        }
        D *= k * factor;
    }
    // The least area of 0.5 lets a lost wing go on dragging, though it lifts nothing.
    leftWingDrag = D * FLIGHT::MaxOf(leftWingArea, 0.5f);
    rightWingDrag = D * FLIGHT::MaxOf(rightWingArea, 0.5f);
    drag = leftWingDrag + rightWingDrag;
    return attached;
}

// Each wing gets its own angle, speed and coefficients, so rolling, yawing or a stall on one side
// makes the lift uneven. leftWingAngle and rightWingAngle must already hold the angles from the
// roll rate, since they are adjusted in place.
bool PLN_PHYS::TwoWingForces(float a0, float uL, float uR) {
    const float slipRange = TypeFloat(kSlipWingRange);
    float e = sideslip * TypeFloat(kDihedral);
    // stalled still tells of the previous step here; the dihedral effect is halved in unstalled
    // flight.
    if (stalled == 0 && flightState != 2)
        e *= 0.5f;
    leftWingAngle -= e;
    rightWingAngle += e;
    if (std::fabs(sideslip) < slipRange) {
        const float h = 0.5f * slipRange;
        // With a range of 0.2 and a sideslip of 0.1 the left angle is cut by 4 percent and the
        // right one not at all; without sideslip both lose 2 percent.
        leftWingAngle *= 1.0f - 0.2f * std::fabs(sideslip + h);
        rightWingAngle *= 1.0f - 0.2f * std::fabs(sideslip - h);
    }
    const float q0 = static_cast<float>(TypeByte(kWingCount)) * airDensity * 0.5f;
    const float qL = q0 * leftWingArea * uL * uL;
    const float qR = q0 * rightWingArea * uR * uR;
    if (flightState == 2 && stallTime > 3.0f && std::fabs(sideslip) > 5.0f * kDegree && a0 > 5.0f * kDegree) {
        // A reference, so the wing's own angle changes. In a long spin this wing is brought
        // halfway back to the stall angle: 40 degrees with a stall at 16 becomes 28.
        float& angle = sideslip > 0.0f ? rightWingAngle : leftWingAngle;
        if (angle > stallAngles[0])
            angle = (angle + stallAngles[0]) * 0.5f;
        else if (angle < -5.0f * kDegree)
            angle = -0.0872665f;
    }
    const float d0 = BaseDragCoefficient();
    float cnL = 0.0f, caL = 0.0f, cnR = 0.0f, caR = 0.0f;
    const bool leftAttached = WingCoefficients(leftWingAngle, flapLift, d0, cnL, caL);
    const bool rightAttached = WingCoefficients(rightWingAngle, flapLift, d0, cnR, caR);
    liftCoefficient = (cnL + cnR) * 0.5f;
    leftWingLift = cnL * qL;
    rightWingLift = cnR * qR;
    const float spin = TypeFloat(PHYS_FIELD::kSpinFactor);
    if (stall != 0 && stallTime < 1.0f && spin > 1.0f) {
        // A spin factor of 1.4 gives 0.9. During the first second of the stall this takes lift
        // from the wing that has let go, so that it drops.
        const float f1 = 1.0f + 0.25f * (1.0f - spin);
        if (leftAttached && !rightAttached) {
            rightWingLift *= f1;
        } else if (rightAttached && !leftAttached) {
            leftWingLift *= f1;
        } else if (!leftAttached && !rightAttached) {
            // With both wings stalled the torque direction picks the wing that drops; without one,
            // the wing with less lift loses a little more.
            const std::int32_t direction = TypeInt(PHYS_FIELD::kTorqueDirection);
            if (direction > 0)
                leftWingLift *= f1;
            else if (direction < 0)
                rightWingLift *= f1;
            else if (std::fabs(rightWingLift) <= std::fabs(leftWingLift))
                rightWingLift *= f1 - 0.02f;
            else
                leftWingLift *= f1 - 0.02f;
        }
    }
    const bool attached = leftAttached && rightAttached;
    // The wing on the far side of the slip loses lift, faster once either wing has stalled, but
    // keeps at least half.
    const float w = FLIGHT::MaxOf(1.0f - (attached ? 0.2f : 0.3f) * std::fabs(sideslip), 0.5f);
    if (sideslip > 0.0f)
        leftWingLift *= w;
    else
        rightWingLift *= w;
    lift = leftWingLift + rightWingLift;
    // A wing broken to less than a tenth of the area still drags on a tenth.
    const float tenth = 0.1f * TypeFloat(PHYS_FIELD::kWingArea);
    const float pL = leftWingArea < tenth ? q0 * tenth * uL * uL : qL;
    const float pR = rightWingArea < tenth ? q0 * tenth * uR * uR : qR;
    leftWingDrag = caL * pL;
    rightWingDrag = caR * pR;
    drag = leftWingDrag + rightWingDrag;
    return attached;
}

// Adds to drag, so it must run after the wing forces, which overwrite it.
void PLN_PHYS::FinForce() {
    float hf = std::atan2(TypeFloat(kFinArm) * angularVelocity.y, airflow.z) + sideslip;
    if (hf > kPi)
        hf -= kPi;
    if (hf < -kPi)
        hf += kPi;
    // Past a quarter turn the angle is mirrored, so 150 degrees acts as 30.
    if (hf > 0.5f * kPi)
        hf = kPi - hf;
    if (hf < -0.5f * kPi)
        hf = -kPi - hf;
    const float A = std::fabs(hf);
    float g;
    // The three pieces join without a jump, at about 0.175 for 5 degrees and 0.349 for 20. The
    // sign is against hf, so the fin pushes back.
    if (A < 5.0f * kDegree)
        g = -2.0f * hf;
    else if (A < 20.0f * kDegree)
        g = -FLIGHT::Sign(hf) * (2.0f / 3.0f * A + 0.1163553f);
    else
        g = -FLIGHT::Sign(hf) * 0.3490658f;
    const float fins = static_cast<float>(FLIGHT::MinOf<int>(TypeByte(kFuselageCount), 2));
    finSideForce = g * fins * TypeFloat(kFinLiftFactor) * dynamicPressure;
    if (level == 0)
        finSideForce *= 1.0f + FLIGHT::MinOf(A * 0.5f, 10.0f * kDegree);
    const float k = realisticModel != 0 ? 0.35f : (level == 1 ? 0.25f : 0.15f);
    // finSideForce carries the sign of g, so their product adds drag whichever way the fin is
    // pushed.
    drag += k * g * finSideForce;
}

// Order matters: flags are cleared and stall angles set before the wings are computed, and the fin
// comes last.
void PLN_PHYS::ComputeWingForces() {
    buffeting = 0;
    stallWarning = 0;
    StallAnglesOfTheStep();
    const float arm = TypeFloat(kWingArm);
    const float a0 = angleOfAttack + TypeFloat(PHYS_FIELD::kWingIncidence);
    const float uL = airflowSpeed + angularVelocity.y * arm;
    const float uR = airflowSpeed - angularVelocity.y * arm;
    // Rolling gives the wings opposite changes of angle, each taken at that wing's own speed.
    leftWingAngle = a0 - std::atan2(angularVelocity.z * arm, uL);
    rightWingAngle = a0 + std::atan2(angularVelocity.z * arm, uR);
    const bool attached = realisticModel != 0 ? TwoWingForces(a0, uL, uR) : OneSurfaceForces(a0);
    // Written only after the wings, because TwoWingForces reads the previous value.
    stalled = !attached && flightState != 0 ? 1 : 0;
    FinForce();
}
