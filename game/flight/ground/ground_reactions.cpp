// The moment half of the ground step: the step's aerodynamic moments, the
// deck devices' pitch moments, the attitude springs, the undercarriage's yaw
// (castering friction, steering, differential braking, spinning wheels),
// the airframe's pitch damping on the ground, the blend with the contact
// reactions, and the clean-up that lets a plane stand truly still.

#include <cmath>
#include <limits>

#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {

constexpr int kDataFlags = 324;
constexpr int kLength = 352;
constexpr int kWingArea = 376;
constexpr int kWheelLever = 472;
constexpr int kRestPitch = 480;
constexpr int kCasterFriction = 492;
constexpr int kNoseZ = 504;
constexpr int kInertiaPitch = 520;
constexpr float kFiveDegrees = 0.08726646f;

// Finite and within +-limit, keeping the sign; anything else is 0.
float Limit(float x, float limit) {
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
        return 0.0f;
    return x > limit ? limit : (x < -limit ? -limit : x);
}

// A wheel's spin as it steers the plane: half of it while slow, else its sign.
float SpinShare(float w) {
    // Both branches give 1 at a spin of 2, so the share never jumps: a spin of 1 gives 0.5, and a
    // spin of 30 still gives 1.
    return std::fabs(w) <= 2.0f ? w * 0.5f : FLIGHT::Sign(w);
}

}  // namespace

void PLN_PHYS::ApplyGroundReactions() {
    // This has to run first, because the attitude springs and the yaw balance below read its
    // moment. Without a mounting its result is all the step gets.
    ComputeMoments();
    PLN_MOUNTING* mount = Mounting();
    if (mount == nullptr)
        return;
    PLN_MOUNTING& g = *mount;
    float& q = angularVelocity.x;
    float& r = angularVelocity.y;
    float& p = angularVelocity.z;

    if (onShipDeck != 0 && (flightState == 0 || flightState == 3) &&
        (groundFlags & GROUND_FLAG::kOnPlatform) != 0) {
        if ((groundFlags & GROUND_FLAG::kOnArrester) != 0) {
            // The remainder wraps the pitch error into half a turn either way, so an angle that
            // has run past a full turn still pulls the short way round. Subtracting q damps the
            // pull.
            const float e = std::remainder(TypeFloat(kRestPitch) - attitude.pitchAngle, 6.2831855f);
            moment.x += (e - q) * (surfaceSpeed + 0.1f) * weight / cruiseSpeed;
            if (ArresterMayHold())
                moment.y += HookYawMoment();
        } else if ((groundFlags & GROUND_FLAG::kOnCatapult) != 0 && wheelBrake < 0.8f &&
                   surfaceSpeed > 0.5f) {
            // The nose-up moment fades as the run gains speed: a tenth of the weight near
            // standstill, a twentieth at half the cruise speed and none at cruise speed.
            moment.x += (cruiseSpeed - surfaceSpeed) / cruiseSpeed * weight * 0.1f;
        }
    }
    // Comes after the arrester and catapult terms, since the springs are given the moment that
    // includes them.
    g.ComputeAttitudeSprings(moment);

    // Yaw.
    const bool belly = (groundFlags & GROUND_FLAG::kOnBelly) != 0;
    float yaw = g.attitudeMoment.y + moment.y;
    const float absR = std::fabs(r), sr = r >= 0.0f ? 1.0f : -1.0f;
    // The share of the weight still on the wheels. It never falls below 0.01, so a little ground
    // friction remains even when lift exceeds the weight.
    const float liftF = FLIGHT::MaxOf(1.0f - lift / weight, 0.01f);
    const float track = g.MainHalfTrack();
    const float gp = g.groundPitch;
    const float t = belly ? -gp : g.StandPitch() - gp;
    const float rk = absR <= 0.5f ? 20.0f * absR : 10.0f;
    const float vz = surfaceRelVelocity.z;
    float c = 0.0f;
    if ((TypeByte(kDataFlags) & 0x1) == 0)
        c = t > kFiveDegrees ? 0.05f : (t < 0.0f ? 1.0f : (kFiveDegrees - t) * 10.886198f + 0.05f);
    else
        c = t < -kFiveDegrees ? 0.05f : (t > 0.0f ? 1.0f : (t + kFiveDegrees) * 10.886198f + 0.05f);
    // The sign is opposite to the yaw rate, so this is a resistance. Its size is also the most the
    // friction can hold in the standstill test further down.
    float caster = -sr * liftF *
                   (TypeFloat(kCasterFriction) * (rk * absR + 1.0f) *
                        (TypeFloat(kLength) - TypeFloat(kNoseZ)) * groundForceScale * c * 3.0f +
                    std::fabs(wheelDragTotal) * track * 0.08f);
    float steer = 0.0f;
    if (flightState == 0 && gp - g.StandPitch() > -0.1f) {
        const float k = (0.05f * static_cast<float>(planeClass) + 0.2f) * (yawInput - 0.1f * r) *
                        TypeFloat(kWheelLever) * groundForceScale * liftF;
        if (std::fabs(vz) <= 1.0f) {
            // Steering grows with the forward speed up to 1 and then keeps its size, with no jump
            // between the two. Rolling backwards turns its sign round.
            steer = k * vz;
            if (yawInput != 0.0f)
                caster -= (absR + 1.0f) * groundForceScale * track * sr * 0.02f;
        } else {
            steer = k * FLIGHT::Sign(vz);
        }
        // The local yaw is used only for the standstill test; steer is added to attitudeMoment
        // separately, so it does not count twice.
        yaw += steer;
    }
    float wR = 0.0f, wL = 0.0f;
    if (flightState == 0) {
        if ((stateFlags & (PLN_STATE::kGearLeg1Lost << 1)) == 0)
            wR = wheelSpin[1];
        if ((stateFlags & PLN_STATE::kGearLeg1Lost) == 0)
            wL = wheelSpin[0];
    }
    wR = SpinShare(wR);
    wL = SpinShare(wL);
    if (surfaceSpeed < 2.0f) {
        // The spin shares count 1.5 times at rest, falling evenly to their plain value at a
        // surface speed of 2.
        const float k = (2.0f - surfaceSpeed) * 0.25f + 1.0f;
        wR *= k;
        wL *= k;
    }
    const float brake = (groundFlags & GROUND_FLAG::kSkidding) != 0
                            ? 0.4f * caster
                            : (wR * wheelDragRight - wL * wheelDragLeft) * track;
    if (std::fabs(yaw + brake) < std::fabs(caster) &&
        (absR <= 0.0001f || (absR <= 0.01f && surfaceSpeed < 0.04f))) {
        // Friction can only hold, not drive. When the other moments are weaker than it and the
        // plane hardly turns, it takes exactly their opposite: 300 against a limit of 500 gives
        // -300 and a sum of zero. At its full size it would start a turn by itself.
        caster = -(yaw + brake);
        r *= 0.5f;
    }

    // Pitch damping of the airframe, with a small random bump near the rest pitch.
    const float length = TypeFloat(kLength);
    float damping = -2.0f * (0.01f * angularAcceleration.x + q) * TypeFloat(kWingArea) * length * length;
    const float restPitch = TypeFloat(kRestPitch);
    if (std::fabs(gp - restPitch) < 0.06981317f) {
        // The masked draw lies between 0 and 127, which makes a pitch offset of -0.063 to 0.064.
        // Outside the band around the rest pitch no number is drawn.
        const float k = static_cast<float>(FLIGHT::Draw() & 0x7Fu);
        damping -= (groundSpeed + 1.0f) * ((k - 63.0f) * 0.001f + (gp - restPitch)) *
                   TypeFloat(kInertiaPitch) * 0.1f;
    }
    g.attitudeMoment.x += damping;
    g.attitudeMoment.y += caster - r * weight * 0.2f + brake + steer;

    // Fade with height.
    const float lim = 0.05f * static_cast<float>(planeClass) + 0.2f;
    if (g.lowestClearance > lim) {
        // For plane class 2 the limit is 0.3: the moments are whole up to that clearance, half at
        // 0.45 and gone from 0.6 on.
        const float k = g.lowestClearance < 2.0f * lim ? (2.0f * lim - g.lowestClearance) / lim : 0.0f;
        g.attitudeMoment = VECTOR3{g.attitudeMoment.x * k, g.attitudeMoment.y * k, g.attitudeMoment.z * k};
    }

    // Blend with the contact reactions.
    float k = level == 2 ? 0.32f : (level == 1 ? 0.16f : 0.08f);
    if (simulatedLocally == 0 && !belly && std::fabs(t) < 0.06981317f) {
        k *= 0.5f;
        // Applies only to a plane not simulated locally and close to its stand pitch: the contact
        // share is halved, and a light spring with damping pulls it toward that pitch instead.
        moment.x += 0.25f * t * g.recordValues[0] - (0.005f * angularAcceleration.x + q) * g.recordValues[1];
    }
    const auto blend = [k](const VECTOR3& a, const VECTOR3& b) {
        return VECTOR3{(1.0f - k) * a.x + k * b.x, (1.0f - k) * a.y + k * b.y, (1.0f - k) * a.z + k * b.z};
    };
    g.wheelForce = blend(g.wheelForce, g.contactForce);
    g.attitudeMoment = blend(g.attitudeMoment, g.contactMoment);
    // The blended values stay in the mounting, and the same values are added to the body's totals
    // here.
    force = VECTOR3{force.x + g.wheelForce.x, force.y + g.wheelForce.y, force.z + g.wheelForce.z};
    moment =
        VECTOR3{moment.x + g.attitudeMoment.x, moment.y + g.attitudeMoment.y, moment.z + g.attitudeMoment.z};

    // Standstill: the ground carries the weight along its normal.
    if (surfaceSpeed < 0.05f && std::fabs(groundVelocity.y) < 0.1f) {
        // Acts only against vertical motion: sinking at 0.05 with no acceleration gives a push of
        // 0.05 of the weight, and a plane at rest gets none. The normal is a world vector, hence
        // the turn into body axes.
        const float n = -weight * (0.1f * acceleration.y + groundVelocity.y);
        const VECTOR3 w{n * groundNormal.x, n * groundNormal.y, n * groundNormal.z};
        const VECTOR3 b = FLIGHT::WorldToBody(attitude, w);
        force = VECTOR3{force.x + b.x, force.y + b.y, force.z + b.z};
    }

    // Dead bands.
    float* fc[3] = {&force.x, &force.y, &force.z};
    const float sv[3] = {surfaceRelVelocity.x, surfaceRelVelocity.y, surfaceRelVelocity.z};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(*fc[i]) < 10.0f && std::fabs(*fc[i] * sv[i]) < 0.1f)
            *fc[i] = 0.0f;
    for (float* mc : {&moment.x, &moment.y, &moment.z})
        if (std::fabs(*mc) < 50.0f)
            *mc = 0.0f;
    if (std::fabs(force.x) + std::fabs(force.y) + std::fabs(force.z) < 2.0f && surfaceSpeed < 0.05f)
        groundVelocity = platformVelocity;

    // Rate damping.
    if (std::fabs(moment.x) + std::fabs(moment.y) + std::fabs(moment.z) < 100.0f && rotationRate < 0.05f) {
        q *= 0.9f;
        r *= 0.9f;
        p *= 0.9f;
        rotationRate = FLIGHT::VectorLengthFast(angularVelocity);
    } else if (std::fabs(moment.x) < 50.0f && std::fabs(q) < 0.002f) {
        q *= 0.9f;
        moment.x *= 0.9f;
    }

    // The limits come last, so what every earlier term added is covered before the integration
    // uses it. A component that is not finite becomes zero without touching the other two.
    force =
        VECTOR3{Limit(force.x, 5.0f * weight), Limit(force.y, 6.0f * weight), Limit(force.z, 6.0f * weight)};
    moment = VECTOR3{Limit(moment.x, 20.0f * pitchInertia), Limit(moment.y, 20.0f * yawInertia),
                     Limit(moment.z, 20.0f * rollInertia)};
}
