// The body force of a flying step and the integration of the motion:
// velocity and rates by acceleration times the step, the attitude axes
// turned by a quaternion of the average rates, the position by the average
// air velocity and the wind. Hard limits keep the model stable.

#include <cmath>
#include <limits>

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {
constexpr int kThrustLift = 344;
constexpr int kThrustAxial = 348;
constexpr float kPi = 3.14159265f;

using FLIGHT::MaxOf;
using FLIGHT::MinOf;

// Not a number or beyond the largest float becomes 0; else |x| <= limit, sign kept.
float LimitedComponent(float x, float limit) {
    // The test is negated on purpose: a comparison with a NaN is false, so a NaN lands in the zero
    // branch together with the infinities.
    if (!(std::fabs(x) <= std::numeric_limits<float>::max()))
        return 0.0f;
    if (x > limit)
        return limit;
    if (x < -limit)
        return -limit;
    return x;
}

// Unlike LimitedComponent this passes a NaN through unchanged. With a limit of 80, -90 becomes
// -80.
float HoldWithin(float x, float limit) {
    return std::fabs(x) > limit ? std::copysign(limit, x) : x;
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// right x v.x + up x v.y + forward x v.z
VECTOR3 BodyToWorld(const FLIGHT::ATTITUDE& a, const VECTOR3& v) {
    return VECTOR3{a.right.x * v.x + a.up.x * v.y + a.forward.x * v.z,
                   a.right.y * v.x + a.up.y * v.y + a.forward.y * v.z,
                   a.right.z * v.x + a.up.z * v.y + a.forward.z * v.z};
}

// A vector of almost no length stays as it is, which avoids a division by zero.
void ScaleToUnit(VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.00001f) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
}

// A unit quaternion's rotation of v.
struct ROTATION {
    float m[3][3];
    VECTOR3 operator()(const VECTOR3& v) const {
        return VECTOR3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

// The matrix is a pure rotation just for a unit quaternion; any other length would also scale the
// vector by its square.
ROTATION FromQuaternion(float w, float x, float y, float z) {
    ROTATION r{};
    r.m[0][0] = w * w + x * x - y * y - z * z;
    r.m[0][1] = 2.0f * (x * y - w * z);
    r.m[0][2] = 2.0f * (x * z + w * y);
    r.m[1][0] = 2.0f * (x * y + w * z);
    r.m[1][1] = w * w - x * x + y * y - z * z;
    r.m[1][2] = 2.0f * (y * z - w * x);
    r.m[2][0] = 2.0f * (x * z - w * y);
    r.m[2][1] = 2.0f * (y * z + w * x);
    r.m[2][2] = w * w - x * x - y * y + z * z;
    return r;
}
}  // namespace

// The force is cleared before Update and added to afterwards, so whatever Update leaves in it
// counts in the sum.
void PLN_PHYS::AssembleForces() {
    ComputeWingForces();
    ComputeTailForces();
    groundSideLoad = wheelDragTotal = 0.0f;
    force = VECTOR3{0.0f, 0.0f, 0.0f};
    Update();
    const FLIGHT::ATTITUDE& a = attitude;
    // Weight is split over the body axes: level flight puts all of it on -y, while a sinPitch of
    // 0.5 puts half of it on -z, against the motion.
    force.z += TypeFloat(kThrustAxial) * thrust - drag - a.sinPitch * weight - tailDrag;
    force.y += TypeFloat(kThrustLift) * thrust + tailLift + lift - a.cosBank * weight * a.cosPitch;
    force.x += a.sinBank * weight * a.cosPitch + rudderSideForce + finSideForce;
    // The limits grow with the weight: at 30000 N the y component stays within 1200000 N either
    // way. A component that is not finite becomes 0 here, before it can reach the velocity and
    // from there the position.
    force.x = LimitedComponent(force.x, 20.0f * weight);
    force.y = LimitedComponent(force.y, 40.0f * weight);
    force.z = LimitedComponent(force.z, 25.0f * weight);
}

void PLN_PHYS::IntegrateVelocity() {
    const float dt = stepLength;
    acceleration = VECTOR3{force.x * inverseMass, force.y * inverseMass, force.z * inverseMass};
    bodyVelocity.z += acceleration.z * dt;
    bodyVelocity.y += acceleration.y * dt;
    bodyVelocity.x += acceleration.x * dt;
    // The forward limit is lopsided, -50 to 300, while the other two axes are symmetric and widen
    // when the wing is stalled.
    bodyVelocity.z = MinOf(MaxOf(bodyVelocity.z, -50.0f), 300.0f);
    bodyVelocity.y = HoldWithin(bodyVelocity.y, stalled != 0 ? 80.0f : 50.0f);
    bodyVelocity.x = HoldWithin(bodyVelocity.x, stalled != 0 ? 75.0f : 40.0f);
}

void PLN_PHYS::IntegrateRates() {
    const float dt = stepLength;
    const bool spin = flightState == 2 && airflowSpeed < 1.5f * stallSpeed;
    const VECTOR3 old = angularVelocity;
    // A stalled plane answers its moments as if the step were a quarter longer.
    const float h = stalled != 0 ? 1.25f * dt : dt;
    angularAcceleration.z = inverseRollInertia * moment.z;
    angularVelocity.z += angularAcceleration.z * h;
    angularAcceleration.y = inverseYawInertia * moment.y;
    angularVelocity.y += angularAcceleration.y * h;
    float hp = h;
    // Past 1.5 s of stall the pitch factor is 2 - 1/stallTime, 1.5 at 2 s and nearing 2 later. The
    // time test also keeps the division away from zero.
    if (spin && stallTime > 1.5f)
        hp = h * (2.0f - 1.0f / stallTime);
    else if (stalled != 0)
        hp = h * 1.25f;
    angularAcceleration.x = inversePitchInertia * moment.x;
    angularVelocity.x += angularAcceleration.x * hp;

    const float rollLimit = spin || (stateFlags & PLN_STATE::kAirframeBroken) != 0 ? 8.0f : 5.0f;
    angularVelocity.z = HoldWithin(angularVelocity.z, rollLimit);
    // The allowance shrinks with speed: a stall speed of 40 and an airflow of 120 give k = 0.4, a
    // limit of about 1.26 rad/s. Below 10 the fixed 4 avoids dividing by a tiny speed.
    const float k = airflowSpeed > 10.0f ? MinOf(1.2f * stallSpeed / airflowSpeed, 4.0f) : 4.0f;
    // In a spin the yaw limit may rise to twice the roll rate, at most two pi. The roll rate has
    // to be limited before this, as it is read here.
    float yawLimit = kPi * k;
    if (spin)
        yawLimit = MaxOf(yawLimit, MinOf(2.0f * std::fabs(angularVelocity.z), 2.0f * kPi));
    angularVelocity.y = HoldWithin(angularVelocity.y, yawLimit);
    const float pitchLimit = std::fabs(bodyVelocity.z) < 0.6f * stallSpeed ? 4.0f * kPi : yawLimit;
    angularVelocity.x = HoldWithin(angularVelocity.x, pitchLimit);

    // The mean of the old and the limited new rates is what IntegrateAttitude turns by.
    averageRates = VECTOR3{0.5f * (old.x + angularVelocity.x), 0.5f * (old.y + angularVelocity.y),
                           0.5f * (old.z + angularVelocity.z)};
    // The shaking goes into the average rates alone, so it jolts the attitude without piling up in
    // angularVelocity. A draw spans -512 to 511, about 0.41 rad/s at the realistic setting.
    if (buffeting != 0) {
        const float a = realisticModel != 0 ? 0.0008f : (level == 1 ? 0.0004f : 0.00004f);
        averageRates.x += static_cast<float>(static_cast<int>(FLIGHT::Draw() % 1024) - 512) * a;
        averageRates.z += static_cast<float>(static_cast<int>(FLIGHT::Draw() % 1024) - 512) * a;
    }
}

void PLN_PHYS::IntegrateAttitude(int renormalise) {
    FLIGHT::ATTITUDE& a = attitude;
    const VECTOR3 w = averageRates;
    const bool autoLevel = flightState == 1 && renormalise == 0;
    const float rate = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    // Leaving here skips the levelling help as well, and protects the division by rate below.
    if (rate <= 0.0001f)
        return;
    // Yaw turns about +up, but pitch and roll enter with their signs reversed, about -right and
    // -forward.
    const VECTOR3 omega{a.up.x * w.y - a.right.x * w.x - a.forward.x * w.z,
                        a.up.y * w.y - a.right.y * w.x - a.forward.y * w.z,
                        a.up.z * w.y - a.right.z * w.x - a.forward.z * w.z};
    // Both velocities are taken to world axes before the axes turn and projected back on the new
    // ones at the end. Without that, turning the nose would swing the flight path along with it.
    const VECTOR3 V = BodyToWorld(a, bodyVelocity);
    const VECTOR3 W = BodyToWorld(a, angularVelocity);
    worldAngularVelocity = W;

    const float half = rate * stepLength * 0.5f;
    // With unit axes at right angles omega is as long as rate, so dividing by rate here makes s *
    // omega the unit axis times the sine of the half angle.
    const float s = std::sin(half) / rate;
    const ROTATION R = FromQuaternion(std::cos(half), s * omega.x, s * omega.y, s * omega.z);
    a.forward = R(a.forward);
    // Rounding slowly spoils the axes' length, so they are rescaled on every tenth step or on
    // request.
    bool n = renormalise != 0 || stepCount % 10 == 0;
    const bool gentle = realisticModel == 0;
    bool verticalHold = false;
    // Within about 4.4 degrees of straight up and almost without rotation, the nose is drawn 1
    // percent closer to the vertical per step. The blend changes its length, hence the forced
    // rescaling.
    if (autoLevel && gentle && a.forward.y > 0.997f && std::fabs(angularVelocity.x) < 0.004f &&
        std::fabs(angularVelocity.y) < 0.003f) {
        a.forward.y = a.forward.y * 0.99f + 0.01f;
        a.forward.x *= 0.99f;
        a.forward.z *= 0.99f;
        n = true;
        verticalHold = true;
    }
    if (n)
        ScaleToUnit(a.forward);
    a.up = R(a.up);
    // The right axis is rebuilt from the other two rather than rotated, which keeps it
    // perpendicular to them.
    a.right = Cross(a.up, a.forward);
    const bool wingsLevel = autoLevel && std::fabs(a.right.y) < 0.01f &&
                            std::fabs(angularVelocity.z) < 0.005f && std::fabs(a.forward.y) < 0.6f;
    const bool levelHelp = wingsLevel || (autoLevel && verticalHold);
    if (levelHelp)
        a.right.y *= realisticModel != 0 ? 0.98f : 0.95f;
    // Shrinking right.y tilts that axis, so up has to be rebuilt from forward and right.
    if (n || levelHelp) {
        ScaleToUnit(a.right);
        a.up = Cross(a.forward, a.right);
        ScaleToUnit(a.up);
    }
    bodyVelocity = VECTOR3{Dot(V, a.right), Dot(V, a.up), Dot(V, a.forward)};
    angularVelocity = VECTOR3{Dot(W, a.right), Dot(W, a.up), Dot(W, a.forward)};
    if (wingsLevel) {
        // The bound amounts to a roll acceleration of 0.01 rad/s2. With the stick centred the
        // gentle model then keeps 0.9 * 0.4 = 0.36 of the roll rate per step, the realistic one
        // 0.5.
        const bool smallMoment = std::fabs(moment.z) < 0.01f * rollInertia;
        if (gentle) {
            angularVelocity.z *= 0.9f;
            if (smallMoment)
                angularVelocity.z *= 0.5f * std::fabs(rollInput) + 0.4f;
        } else if (smallMoment) {
            angularVelocity.z *= 0.5f * std::fabs(rollInput) + 0.5f;
        }
    }
}

// Needs the velocity and attitude of this step already integrated; airVelocity still holds the
// previous step's value on entry.
void PLN_PHYS::IntegratePosition() {
    const float dt = stepLength;
    const VECTOR3 old = airVelocity;
    airVelocity = BodyToWorld(attitude, bodyVelocity);
    groundVelocity = airVelocity;
    VECTOR3 rate{0.5f * (old.x + airVelocity.x), 0.5f * (old.y + airVelocity.y),
                 0.5f * (old.z + airVelocity.z)};
    // Wind is added to the travel rate and to groundVelocity but kept out of airVelocity, or the
    // next step's average would count it again.
    if (wind != 0) {
        rate = VECTOR3{rate.x + windVelocity.x, rate.y + windVelocity.y, rate.z + windVelocity.z};
        groundVelocity = VECTOR3{groundVelocity.x + windVelocity.x, groundVelocity.y + windVelocity.y,
                                 groundVelocity.z + windVelocity.z};
    }
    worldPosition[2] += static_cast<double>(rate.z) * dt;
    worldPosition[1] += static_cast<double>(rate.y) * dt;
    worldPosition[0] += static_cast<double>(rate.x) * dt;
    // This is horizontal speed from the averaged rate, wind included, so it can differ slightly
    // from the length of groundVelocity.
    groundSpeed = std::sqrt(rate.x * rate.x + rate.z * rate.z);
}
