// The integration half of the ground step: velocity, rates and attitude,
// then position, with dead bands that let a plane come to a real standstill,
// the blend that makes it follow a moving deck, and the clearance check
// that keeps the airframe out of the ground and notices a lift-off.

#include <cmath>
#include <tuple>

#include "flight/ground/mounting_element.h"
#include "flight/model/attitude_angles.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kSpinThrustFactor = 884;

// Body axes run x right, y up and z forward, so each component is weighted by its axis as seen in
// the world. This undoes WorldToBody only while the three axes stay unit length and square to each
// other.
VECTOR3 ToWorld(const FLIGHT::ATTITUDE& a, const VECTOR3& v) {
    return VECTOR3{a.forward.x * v.z + a.up.x * v.y + a.right.x * v.x,
                   a.forward.y * v.z + a.up.y * v.y + a.right.y * v.x,
                   a.forward.z * v.z + a.up.z * v.y + a.right.z * v.x};
}

// A rate's dead band: a small reversal is cut to a tenth, a smaller rate stops.
float RateBand(float now, float before, float reversal, float stop) {
    // The reversal test comes first: 0.0008 after -0.0005 with a reversal band of 0.001 becomes
    // 0.00008, not 0. If the rate before was exactly 0 the product is 0, and only the stop band
    // applies.
    if (std::fabs(now) < reversal && now * before < 0.0f)
        return now * 0.1f;
    return std::fabs(now) < stop ? 0.0f : now;
}

float Zeroed(float x, float below) {
    return std::fabs(x) < below ? 0.0f : x;
}

}  // namespace

VECTOR3 PLN_PHYS::GroundVelocityLessWind() const {
    if (wind == 0)
        return groundVelocity;
    return VECTOR3{groundVelocity.x - windVelocity.x, groundVelocity.y - windVelocity.y,
                   groundVelocity.z - windVelocity.z};
}

void PLN_PHYS::IntegrateGroundVelocity() {
    // The step length is already in k, so acceleration holds the velocity gained in this step, not
    // a rate per second, and is added to the body velocity below without a further factor.
    const float k = inverseMass * stepLength;
    acceleration = VECTOR3{k * force.x, k * force.y, k * force.z};
    // The body velocity is rebuilt from groundVelocity, so whatever IntegrateGroundPosition
    // snapped or limited in the last step carries over into this one.
    const VECTOR3 b = FLIGHT::WorldToBody(attitude, GroundVelocityLessWind());
    bodyVelocity = VECTOR3{b.x + acceleration.x, b.y + acceleration.y, b.z + acceleration.z};
}

void PLN_PHYS::IntegrateGroundRotation() {
    FLIGHT::ATTITUDE& a = attitude;
    float& q = angularVelocity.x;
    float& r = angularVelocity.y;
    float& p = angularVelocity.z;
    // The rates before the step serve twice: the dead bands need them to see a reversal, and the
    // angles advance by the mean of old and new.
    const float q0 = q, r0 = r, p0 = p;
    const float h = stepLength * (realisticModel != 0 ? 1.0f : 1.5f);
    angularAcceleration.z = 0.5f * inverseRollInertia * moment.z;
    p += angularAcceleration.z * h;
    angularAcceleration.y = inverseYawInertia * moment.y;
    r += angularAcceleration.y * h;
    angularAcceleration.x = 0.4f * inversePitchInertia * moment.x;
    q += angularAcceleration.x * h;

    // The bands widen as the plane slows. While it still has airspeed only tiny rates are dropped;
    // at a stand a yaw rate under 0.003 stops altogether, and pitch and yaw reversals are damped
    // as well. Roll has no reversal rule in any of the three cases.
    if (surfaceSpeed >= 0.01f && trueAirspeed >= 0.02f) {
        p = Zeroed(p, 0.00001f);
        q = Zeroed(q, 0.00001f);
        r = Zeroed(r, 0.00001f);
    } else if (surfaceSpeed >= 0.01f) {
        p = Zeroed(p, 0.0001f);
        q = RateBand(q, q0, 0.001f, 0.0001f);
        r = RateBand(r, r0, 0.001f, 0.0001f);
    } else {
        p = Zeroed(p, 0.001f);
        q = RateBand(q, q0, 0.002f, 0.0005f);
        r = RateBand(r, r0, 0.006f, 0.003f);
    }
    for (float* rate : {&p, &q, &r}) *rate = FLIGHT::MaxOf(-kPi, FLIGHT::MinOf(*rate, kPi));
    // Taken with the attitude from before the angles move. The last line of the method brings the
    // same world vector into the turned axes, so the rotation keeps its direction in the world
    // while the body axes change under it.
    worldAngularVelocity = ToWorld(a, angularVelocity);

    a.pitchAngle += (q0 + q) * 0.5f * stepLength;
    a.bank += (p0 + p) * 0.5f * stepLength;
    a.heading += (r0 + r) * 0.5f * stepLength;
    a.absPitch = std::fabs(a.pitchAngle);
    a.absBank = std::fabs(a.bank);
    a.sinPitch = std::sin(a.pitchAngle);
    a.cosPitch = std::cos(a.pitchAngle);
    a.sinBank = std::sin(a.bank);
    a.cosBank = std::cos(a.bank);
    a.sinHeading = std::sin(a.heading);
    a.cosHeading = std::cos(a.heading);
    // Capped at 10, which is also the value 1 / 0.1 gives, so near a 90 degree bank nothing
    // divides by zero.
    a.inverseCosBank = std::fabs(a.cosBank) <= 0.1f ? 10.0f : 1.0f / a.cosBank;
    FLIGHT::SetAttitudeFromAngles(a);
    angularVelocity = FLIGHT::WorldToBody(a, worldAngularVelocity);
}

void PLN_PHYS::IntegrateGroundPosition() {
    const VECTOR3 old = groundVelocity;
    const double oldY = worldPosition[1];
    // Needs the body velocity and the attitude already integrated for this step. The horizontal
    // speeds are settled first, the position then moves by the mean of old and new velocity, and
    // only after that can the clearance check correct the height.
    VECTOR3 v = ToWorld(attitude, bodyVelocity);
    if (wind != 0)
        v = VECTOR3{v.x + windVelocity.x, v.y + windVelocity.y, v.z + windVelocity.z};
    VECTOR3 mean{};
    const bool movingDeck = onShipDeck != 0 && (flightState == 0 || flightState == 3) &&
                            (groundFlags & GROUND_FLAG::kOnPlatform) != 0;
    if (!movingDeck) {
        // A plane on its wheels at a stand (or creeping) whose thrust passes
        // the wheels' hold keeps the speed a step gives it; the rest snap
        // would otherwise hold a heavy plane whose thrust passes the hold by
        // less than 0.6 m/s2 of its mass on its stand for ever. A rolling
        // plane keeps the snap of its small components (its sideways drift).
        const float oldSpeed = std::hypot(old.x, old.z);
        const bool breaksAway = flightState == 0 && (groundFlags & GROUND_FLAG::kOnBelly) == 0 &&
                                thrust > wheelDragTotal && oldSpeed < 0.04f &&
                                std::hypot(v.x, v.z) > oldSpeed;
        for (auto [now, before, m] : {std::tuple{&v.x, old.x, &mean.x}, std::tuple{&v.z, old.z, &mean.z}}) {
            *m = (before + *now) * 0.5f;
            // A mean that opposes the new speed means the component has just reversed, so it stops
            // at zero: -0.03 followed by 0.01 has a mean of -0.01. A slow drift stops too: 0.004
            // followed by 0.006 has a mean of 0.005, under 0.006.
            if (*m * *now < 0.0f || (std::fabs(*m) < 0.006f && !breaksAway))
                *now = *m = 0.0f;
            else if (std::fabs(*m) < 0.04f)
                *now *= 0.98f;
        }
    } else {
        const float dx = v.x - old.x, dz = v.z - old.z;
        const float d = FLIGHT::FastSqrt(dx * dx + dz * dz);
        const VECTOR3& pv = platformVelocity;
        if (surfaceSpeed >= 0.02f || d >= 0.0001f) {
            if (surfaceSpeed < 10.0f && d < 0.025f) {
                // f is the share of its own velocity the plane keeps; the rest comes from the
                // deck. At a surface speed of 5 it is 0.5, and a velocity change d of 0.015 lifts
                // it to 0.5 * 0.015 * 40 + 0.5 = 0.8. It reaches 1 at either outer limit, so the
                // blend ends without a jump.
                float f = 0.1f * surfaceSpeed;
                if (d > 0.005f)
                    f = (1.0f - f) * d * 40.0f + f;
                if ((groundFlags & GROUND_FLAG::kOnCatapult) != 0 && thrust > 0.4f * groundForceScale) {
                    f += 0.5f * TypeFloat(kSpinThrustFactor) * thrust;
                    // On the catapult under high thrust at least half of the plane's own velocity
                    // survives, so the deck blend cannot hold it back.
                    f = FLIGHT::MaxOf(0.5f, FLIGHT::MinOf(f, 1.0f));
                }
                v.x = (1.0f - f) * pv.x + f * v.x;
                v.z = (1.0f - f) * pv.z + f * v.z;
                if (v.y > 0.0f) {
                    // L is -1 without lift and 0 when lift carries the weight. The factor on a
                    // climb grows from 0.1 at -0.8 to 1 at -0.2, so a plane still resting on its
                    // wheels is hardly thrown upward.
                    const float L = (attitude.cosBank * attitude.cosPitch * lift - weight) / weight;
                    if (L < -0.8f)
                        v.y *= 0.1f;
                    else if (L < -0.2f)
                        v.y *= 1.5f * L + 1.3f;
                }
                if (surfaceSpeed < 5.0f)
                    v.y *= f;
            }
        } else {
            // Nearly at rest on the deck, each component locks onto the deck's velocity once it is
            // within 0.01 of it or has just crossed it. Snapping to zero here would leave the
            // plane behind a moving ship.
            if ((old.x - pv.x) * (v.x - pv.x) < 0.0f || std::fabs(v.x - pv.x) < 0.01f)
                v.x = pv.x;
            if ((old.z - pv.z) * (v.z - pv.z) < 0.0f || std::fabs(v.z - pv.z) < 0.01f)
                v.z = pv.z;
        }
        mean.x = (old.x + v.x) * 0.5f;
        mean.z = (old.z + v.z) * 0.5f;
    }
    mean.y = (old.y + v.y) * 0.5f;
    if (mean.y * v.y < 0.0f && std::fabs(mean.y) < 0.005f)
        v.y = mean.y = 0.0f;
    groundVelocity = v;
    worldPosition[2] += static_cast<double>(mean.z * stepLength);
    worldPosition[1] += static_cast<double>(mean.y * stepLength);
    worldPosition[0] += static_cast<double>(mean.x * stepLength);
    FLIGHT::UpdateAttitudeAngles(attitude);
    if (PLN_MOUNTING* mount = Mounting())
        mount->CheckGroundClearance();
    // The clearance check may have raised the plane, so the sink rate is taken from the height
    // really covered, averaged with the old one. With old.y at -1 and a real -0.4 it becomes -0.7.
    // The upper limit of 0 keeps the correction from turning into a climb.
    if (groundVelocity.y < 0.0f && (groundFlags & GROUND_FLAG::kOnBelly) == 0)
        groundVelocity.y =
            FLIGHT::MinOf((static_cast<float>(worldPosition[1] - oldY) / stepLength + old.y) * 0.5f, 0.0f);
    groundVelocity.y = FLIGHT::MaxOf(-4.0f, FLIGHT::MinOf(groundVelocity.y, 4.0f));
    airVelocity = groundVelocity;
    groundSpeed = std::sqrt(groundVelocity.x * groundVelocity.x + groundVelocity.z * groundVelocity.z);
    // Rebuilt last, so the body velocity agrees with the snapped, blended and limited ground
    // velocity.
    bodyVelocity = FLIGHT::WorldToBody(attitude, GroundVelocityLessWind());
}

void PLN_MOUNTING::CheckGroundClearance() {
    PLN_ELEM_OWNER& m = *owner;
    const float ground = m.groundHeight + (m.onShipDeck != 0 ? m.deckHeight : 0.0f);
    // restDepth is the lowest point's height relative to the reference point, normally negative,
    // as SelectContacts left it. The sum h is therefore about the gap under the airframe, below
    // zero when it is in the ground.
    const float h = static_cast<float>(m.worldPosition[1]) - ground + restDepth;
    const float tol = ContactTolerance();
    const float t = 0.4f * tol;
    m.groundFlags =
        static_cast<std::uint16_t>(m.groundFlags & ~static_cast<unsigned>(GROUND_FLAG::kLiftOffSeen));
    if (h < -t) {
        if (joltFlag == 0) {
            // Lifts the plane only until it is t deep, so the contact is kept: with a tolerance of
            // 0.05, t is 0.02 and h = -0.05 raises it by 0.03. While a jolt is flagged the height
            // is left alone.
            m.worldPosition[1] -= static_cast<double>(h + t);
            if (m.groundVelocity.y < 0.0f)
                m.groundVelocity.y *= 0.9f;
        }
    } else if (h > tol) {
        const VECTOR3& n = groundNormal;
        const float along = n.x * m.groundVelocity.x + n.y * m.groundVelocity.y + n.z * m.groundVelocity.z;
        // Beyond twice the tolerance the height alone counts as a lift-off; nearer the ground the
        // clearance and the motion must confirm it. The flag is cleared at the start of each call,
        // so it speaks for this step only.
        if (h > 2.0f * tol || (FLIGHT::MinOf(0.02f, t) < lowestClearance && along > 0.05f))
            m.groundFlags = static_cast<std::uint16_t>(m.groundFlags | GROUND_FLAG::kLiftOffSeen);
        joltFlag = joltTimer = 0;
    }
}
