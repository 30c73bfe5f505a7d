// Stalled flight and the spin: a spin model on top of the wing and tail
// forces that builds up with the time spent stalled (extra drag, changed
// rudder and tail authority, moments that keep the rotation going), and a
// recovery aid that moves the control neutrals by the rates it averages.
// The aid's sums belong to each model, so planes stalled together keep
// their own.

#include <cmath>

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

// Keys for the plane type's values: kFuselageCount is read with TypeByte, kTorqueDirection with
// TypeInt and the others with TypeFloat.
constexpr int kTorqueDirection = 256;
constexpr int kFuselageCount = 322;
constexpr int kEngineZ = 328;
constexpr int kThrustLift = 344;
constexpr int kThrustAxial = 348;
constexpr int kAileronEffect = 412;
constexpr int kWingArm = 416;
constexpr int kTailArm = 428;
constexpr int kRudderArm = 456;
constexpr int kHeight = 460;
constexpr int kZeroLiftDrag = 672;
constexpr int kAileronUpAngle = 688;
constexpr int kAileronDownAngle = 692;
constexpr int kSpinFactor = 836;
constexpr int kSpinThrustFactor = 884;

constexpr float kHalfPi = 1.57079632679f;

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

}  // namespace

// In the unit of stallTime: class 0 gives 1.5 and class 5 gives 2.25. SpinDragStart grows alike
// from 2.0, so the spin's moments set in before its drag.
float PLN_PHYS::SpinMomentStart() const {
    return 1.5f * (1.0f + 0.1f * static_cast<float>(planeClass));
}

float PLN_PHYS::SpinDragStart() const {
    return 2.0f * (1.0f + 0.1f * static_cast<float>(planeClass));
}

// Moves each neutral halfway towards a target whose size comes from the averaged rates and whose
// side comes from the present rates and the spin direction. It divides by spinSampleCount, so at
// least one sample must have been taken; ComputeStalledForces counts one just before the call.
void PLN_PHYS::EvaluateSpinRecovery() {
    const float n = static_cast<float>(spinSampleCount);
    const float d = static_cast<float>(spinDirection);
    const float r = FLIGHT::Sign(angularVelocity.z);
    const float y = FLIGHT::Sign(angularVelocity.y);
    const float ar = std::fabs(spinRollRateSum) / n - 0.1f;
    const float ay = std::fabs(spinYawRateSum) / n - 0.1f;
    // A mean roll rate of 1.1 gives ar = 1.0 and k1 = 0.4. With a neutral of 0 and both signs
    // positive, the roll neutral becomes -0.2.
    const float k1 = ar < 0.0f ? 0.0f : (ar > 2.0f ? 0.8f : 0.4f * ar);
    const float k2 = ay < 0.0f ? 0.0f : (ay > 0.8f ? 1.0f : 1.25f * ay);
    const float k3 = Clamp(ay, 0.0f, 1.0f);
    const float roll = (rollNeutral - k1 * r * d) / 2.0f;
    const float pitch = (pitchNeutral + d * k2) / 2.0f;
    const float yaw = (yawNeutral + y * k3) / 2.0f;
    const bool rollChanged = roll != rollNeutral, pitchChanged = pitch != pitchNeutral,
               yawChanged = yaw != yawNeutral;
    rollNeutral = roll;
    pitchNeutral = pitch;
    yawNeutral = yaw;
    // The filter runs again on the unchanged input, and only for an axis whose neutral has moved.
    if (rollChanged)
        FilterRollInput(rollInput, 1);
    if (pitchChanged)
        FilterPitchInput(pitchInput, 1);
    if (yawChanged)
        FilterYawInput(yawInput, 1);
    spinYawRateSum = spinRollRateSum = 0.0f;
    spinSampleCount = 0;
}

// Expects t above SpinDragStart, which the caller checks, so u stays below 0.5. The factor 3 - 4u
// is 1 at the start, 2 at twice that time, and nears 3 in a long stall.
void PLN_PHYS::SpinDrag(float t) {
    const float bigT = SpinDragStart();
    const float spinFactor = TypeFloat(kSpinFactor);
    // 1 without yaw, falling as the yaw quickens: a yaw rate of pi gives 0.5, which raises the
    // drag factor 2 - s from 1 to 1.5.
    const float s = kHalfPi / (kHalfPi + 0.5f * std::fabs(angularVelocity.y));
    const float u = 0.5f * bigT / t;
    const float ds = (leftWingArea + rightWingArea + 0.5f) * TypeFloat(kZeroLiftDrag) * dynamicPressure *
                     spinFactor * 0.6f;
    drag = FLIGHT::MaxOf(drag, ds);
    drag += 0.5f * ds;
    drag *= FLIGHT::MinOf(5.0f, FLIGHT::MaxOf(0.0f, 3.0f - 4.0f * u) * (2.0f - s) * spinFactor);
    if (!(t > 2.0f * bigT))
        return;
    const float e = Clamp((indicatedAirspeed - stallSpeed) * inverseStallSpeed, -0.5f, 2.0f);
    drag += 5.0f * ds * (e + 2.0f * angleOfAttack);
    const float g = engineKind == 2 ? 0.0f : TypeFloat(kSpinThrustFactor) * thrust * 0.1f;
    const float fuselages = static_cast<float>(FLIGHT::MinOf<int>(TypeByte(kFuselageCount), 2));
    const float f = s * (1.0f + 0.1f * u + g - 0.05f * fuselages);
    rudderSideForce *=
        (1.0f + TypeFloat(kTailArm) / (TypeFloat(kRudderArm) - TypeFloat(kHeight))) * f * 0.15f + 0.7f;
    // f = 1 leaves the tail lift unchanged; each 0.1 away from that shifts it by one percent.
    tailLift *= 0.9f + 0.1f * f;
}

void PLN_PHYS::ComputeStalledForces() {
    stallTime += stepLength;
    const float t = stallTime;
    const bool broken = (stateFlags & PLN_STATE::kAirframeBroken) != 0;
    // Early in the stall the sums are held at zero, so the averages cover only samples from 1.5
    // onwards.
    if (t < 1.5f) {
        spinYawRateSum = spinRollRateSum = 0.0f;
        spinSampleCount = 0;
    } else {
        // The direction is taken once, from the side of the angle of attack, and then kept; while
        // it is zero it is tried again each step.
        if (spinDirection == 0)
            spinDirection = static_cast<std::int8_t>(FLIGHT::Sign(angleOfAttack));
        if (!broken) {
            spinYawRateSum += angularVelocity.y;
            spinRollRateSum += angularVelocity.z;
            ++spinSampleCount;
            // A window of 10 is evaluated on the eleventh sample.
            if (spinSampleCount > spinSampleWindow)
                EvaluateSpinRecovery();
        }
        // Little rotation with plenty of airspeed lets the neutrals fade back to the centre, to
        // about a third after five steps.
        if (rotationRate < 0.8f && airflowSpeed > 1.5f * stallSpeed) {
            rollNeutral *= 0.8f;
            pitchNeutral *= 0.8f;
            yawNeutral *= 0.8f;
        }
    }
    ComputeWingForces();
    ComputeTailForces();
    // ComputeTailForces sets tailLift and rudderSideForce afresh, so the spin's factors must come
    // after it and before the sums into force.
    if (t > SpinDragStart() && std::fabs(angleOfAttack) < 1.1f && !broken)
        SpinDrag(t);
    groundSideLoad = wheelDragTotal = 0.0f;
    const FLIGHT::ATTITUDE& a = attitude;
    const float w = weight;
    // Weight is split over the body axes: level flight puts all of it on y, a bank of 90 degrees
    // moves it to x, and a pitch of 30 degrees puts half of it against z.
    force.x = a.sinBank * w * a.cosPitch + rudderSideForce + finSideForce;
    force.y = TypeFloat(kThrustLift) * thrust + rightWingLift + leftWingLift + tailLift -
              a.cosBank * w * a.cosPitch;
    force.z = TypeFloat(kThrustAxial) * thrust - drag - a.sinPitch * w - tailDrag;
}

float PLN_PHYS::SpinMomentStrength(float t) const {
    const float t1 = SpinMomentStart();
    const float fuselages = static_cast<float>(FLIGHT::MinOf<int>(TypeByte(kFuselageCount), 2));
    const float r = 1.1f * (0.7f + 0.3f * fuselages) * TypeFloat(kSpinFactor) * airDensity;
    // Zero at t = t1, half of r at twice t1, and 0.9 r at ten times t1, where it meets the
    // constant. The caller has already turned away any t below t1.
    return t < 10.0f * t1 ? r * (1.0f - t1 / t) : 0.9f * r;
}

// Adds the spin's terms to what ComputeMoments leaves. A broken airframe, too short a stall, or an
// angle of attack on the side opposite to the spin direction keeps the plain moments.
void PLN_PHYS::ComputeStalledMoments() {
    ComputeMoments();
    const float t = stallTime;
    const float t1 = SpinMomentStart();
    const float d = static_cast<float>(spinDirection);
    const float alpha = angleOfAttack, beta = sideslip;
    if ((stateFlags & PLN_STATE::kAirframeBroken) != 0 || t < t1 || d * alpha < 0.0f)
        return;
    const float p = angularVelocity.x, q = angularVelocity.y, r = angularVelocity.z;
    const float ap = angularAcceleration.x, ar = angularAcceleration.z;
    const float ys = FLIGHT::Sign(q), rs = FLIGHT::Sign(r), vs = -FLIGHT::Sign(bodyVelocity.y);
    const float sr = TypeFloat(kSpinFactor) * airDensity;
    const float g = engineKind == 2 ? 0.0f : TypeFloat(kSpinThrustFactor) * thrust;
    float f = 0.7f + 0.3f * static_cast<float>(FLIGHT::MinOf<int>(TypeByte(kFuselageCount), 2));
    const float bigP = 1.0f - 0.15f * ys * static_cast<float>(TypeInt(kTorqueDirection)) * (0.6f + 0.4f * g);
    const float bigQ = 0.85f + 0.25f * g;
    float w = SpinMomentStrength(t);
    if (TypeFloat(kEngineZ) < 0.0f) {
        w += 0.22f;
        f += 0.15f;
    }
    // Rises from 0.04 with the time stalled and stops at 0.09, reached at t = 12.5.
    const float a = 0.04f + FLIGHT::MinOf(0.004f * t, 0.05f);

    float j = 2.0f * w * yawInertia *
              (d * (q - 2.5f * beta - 0.25f * rs * p) + ys * alpha - 0.2f * (r - d * q) - a * ar);
    if (leftWingAngle * rightWingAngle < 0.0f)
        j *= 0.75f;
    // moment.z is still the plain moment here, because j is added only at the end. If it works
    // against the roll, a fifth of it is taken away.
    if ((alpha > stallAngles[0] || alpha < stallAngles[1]) && moment.z * r < 0.0f)
        j -= 0.2f * moment.z;

    float yr = 0.7f * yawInput;
    // Full pitch stick on the side of vs leaves the pedals a fifth of their effect.
    if (vs * pitchInput > 0.0f)
        yr *= 1.0f - 0.8f * vs * pitchInput;
    // Pedals with the yaw strengthen the spin and pedals against it weaken it: half pedal makes
    // the factor 1.4 or 0.7.
    const float w2 = w * (1.05f + ys * yr);
    const float n =
        1.5f * w2 * rollInertia * (std::fabs(r) * bigP * f * bigQ * ys + 3.0f * beta - q - (a + 0.02f));
    float o = 0.0f;
    if (std::fabs(q) > 0.5f) {
        const float h = ys * rollInput > 0.0f ? 0.5f : 1.0f;
        o = 0.2f * sr * airflowSpeedSquared * TypeFloat(kAileronEffect) * TypeFloat(kWingArm) *
            (h * (TypeFloat(kAileronUpAngle) + TypeFloat(kAileronDownAngle)) * rollInput - yr);
    }
    moment.z += j;
    moment.y += n - o;
    moment.x += pitchInertia * w2 * (d * (std::fabs(q) + 0.4f - std::fabs(beta)) - 1.5f * p - 0.02f * ap);
}
