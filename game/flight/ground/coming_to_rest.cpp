// Flight state 3: a plane lying or sliding on the ground without its
// undercarriage (after a belly landing, a ditching or a crash) held up by a
// simple support, slowed by sliding and static friction, rolled by unequal
// wings, carried by a moving deck, until it has come to rest and its flight
// ends. SettleAtRest lays a wreck down in that state.

#include <cmath>

#include "flight/ground/mounting_element.h"
#include "flight/model/attitude_angles.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {

// These numbers are what TypeFloat is given to find a value of the plane's type; they are not the
// values themselves.
constexpr int kLength = 352;
constexpr int kSpan = 356;
constexpr int kWingArea = 376;
constexpr int kDihedral = 404;
constexpr int kWingHeight = 408;
constexpr int kRestHeight = 484;
constexpr int kInertiaYaw = 512;
constexpr int kInertiaRoll = 516;
constexpr int kInertiaPitch = 520;

// A plane on a moving deck settles in half the time.
constexpr std::uint16_t kBellyFlag = GROUND_FLAG::kOnBelly;
constexpr std::uint16_t kShortSettleFlag = GROUND_FLAG::kOnPlatform;
constexpr float kFiveDegrees = 0.0872665f;
constexpr float kThreeDegrees = 0.0523599f;
constexpr float kTwoPi = 6.28318530717959f;

float WithinMagnitude(float x, float limit) {
    return x > limit ? limit : (x < -limit ? -limit : x);
}

}  // namespace

// ComputeGroundForces must run first, because it assembles the force that the support and the
// sliding friction are then added to.
void PLN_PHYS::ApplyRestSupport() {
    ComputeGroundForces();
    heightAboveGround = static_cast<float>(worldPosition[1]) - groundHeight;
    const float rest = TypeFloat(kRestHeight);
    if (!(heightAboveGround < rest + 0.1f))
        return;
    const FLIGHT::ATTITUDE& a = attitude;
    // The vertical parts of the three body axes give the world's up direction in body axes, the
    // axes force is kept in. For a level plane this is (0, 1, 0), so the support goes wholly into
    // force.y.
    const VECTOR3 u{a.right.y, a.up.y, a.forward.y};
    // The support is a share of the weight that grows as the plane sinks. With a rest height of
    // 1.0, a height of 1.05 gives 0.2 and 0.95 gives 0.6; below 0.9 the full weight is carried.
    const float k = heightAboveGround < rest - 0.1f ? 1.0f : 4.0f * (rest + 0.1f - heightAboveGround);
    const float support = k * weight;
    force = VECTOR3{force.x + support * u.x, force.y + support * u.y, force.z + support * u.z};
    // Dividing by the speed leaves only the direction of the slide, so the friction is 0.2 of the
    // supported weight at any speed. The threshold also keeps the division away from zero.
    if (surfaceSpeed > 0.04f) {
        const float f = 0.2f * k * weight / surfaceSpeed;
        const VECTOR3& v = surfaceRelVelocity;
        force = VECTOR3{force.x - f * v.x, force.y, force.z - f * v.z};
    }
}

void PLN_PHYS::ApplyRestMoments() {
    ApplyGroundReactions();
    const PLN_MOUNTING* m = Mounting();
    const float sinPitch = m != nullptr ? m->sinGroundPitch : attitude.sinPitch;
    const float cosPitch = m != nullptr ? m->cosGroundPitch : attitude.cosPitch;
    const float sinBank = m != nullptr ? m->sinGroundBank : attitude.sinBank;
    const float bank = m != nullptr ? m->groundBank : attitude.bank;
    // Sine times cosine makes this levelling moment vanish both when level and when standing on
    // the nose or tail; it is greatest at 45 degrees, an eighth of length times weight.
    moment.x -= TypeFloat(kLength) * cosPitch * sinPitch * weight * 0.25f;
    moment.y += groundSpeed * sinBank * weight * 0.05f;
    moment.z -= TypeFloat(kSpan) * sinBank * weight * 0.25f;
    const float rollInertiaOfType = TypeFloat(kInertiaRoll);
    if (groundSpeed < 1.5f) {
        const float dihedral = TypeFloat(kDihedral);
        // Roll inertia per unit of wing area, so the moment follows the missing fraction of the
        // wing: a difference of 5 on an area of 20 gives a quarter of the roll inertia.
        const float perArea = rollInertiaOfType * (1.0f / TypeFloat(kWingArea));
        if (0.8f * rightWingArea < leftWingArea && bank > -dihedral)
            moment.z -= (leftWingArea - rightWingArea) * perArea;
        else if (0.8f * leftWingArea < rightWingArea && bank < dihedral)
            moment.z += (rightWingArea - leftWingArea) * perArea;
    }
    // This drag is proportional to velocity, so it fades out smoothly and still acts below 0.04,
    // where ApplyRestSupport drops its sliding friction.
    if (surfaceSpeed < 1.0f) {
        const VECTOR3& v = surfaceRelVelocity;
        force = VECTOR3{force.x - v.x * weight * 0.008f, force.y - v.y * weight * 0.001f,
                        force.z - v.z * weight * 0.005f};
    }
    constexpr float kPi = 3.14159265358979f;
    // Each limit is pi times the inertia about the same axis, which keeps the angular acceleration
    // from these moments within pi however large they grow.
    moment.x = WithinMagnitude(moment.x, kPi * TypeFloat(kInertiaPitch));
    moment.y = WithinMagnitude(moment.y, kPi * TypeFloat(kInertiaYaw));
    moment.z = WithinMagnitude(moment.z, kPi * rollInertiaOfType);
}

void PLN_PHYS::FollowSurface() {
    IntegrateGroundVelocity();
    UpdateAirVelocity();
    // Nearly stopped, the plane takes up 2 percent of the platform's velocity per step; about half
    // the difference is left after 34 steps.
    if (surfaceSpeed < 0.5f) {
        const VECTOR3& p = platformVelocity;
        groundVelocity =
            VECTOR3{0.98f * groundVelocity.x + 0.02f * p.x, 0.98f * groundVelocity.y + 0.02f * p.y,
                    0.98f * groundVelocity.z + 0.02f * p.z};
    }
}

void PLN_PHYS::DampRestPitch() {
    angularVelocity.x *= 0.98f;
    IntegrateGroundRotation();
}

void PLN_PHYS::KeepAboveGround() {
    IntegrateGroundPosition();
    // The pitch is compared with its sign, so every negative pitch passes too. The flag is only
    // set here, not cleared.
    if (attitude.pitchAngle < kFiveDegrees || (groundFlags & kBellyFlag) != 0)
        stateFlags |= PLN_STATE::kLevelAtRest;
    // The floor lies below the height at which the support starts, leaving the support room to
    // work before the position is simply lifted. Velocity is left alone.
    const double floor = static_cast<double>(groundHeight + 0.75f * TypeFloat(kRestHeight));
    if (worldPosition[1] < floor)
        worldPosition[1] = floor;
}

// Pitch must be small in any case, but a plane still turning counts as settled if pitch and bank
// together stay under five degrees, such as 2 and 2. Without a mounting the depth is zero, so only
// a height at or below the ground passes.
bool PLN_PHYS::HasSettled() const {
    const FLIGHT::ATTITUDE& a = attitude;
    const PLN_MOUNTING* m = Mounting();
    const float depth = m != nullptr ? std::fabs(m->restDepth) : 0.0f;
    // Taken afresh, since KeepAboveGround may have raised the position after ApplyRestSupport
    // stored heightAboveGround.
    const float height = static_cast<float>(worldPosition[1]) - groundHeight;
    return a.absPitch < kThreeDegrees &&
           (rotationRate < kFiveDegrees || a.absPitch + a.absBank < kFiveDegrees) && height <= 1.04f * depth;
}

// Returns true while the plane needs further steps. The order matters: forces and moments first,
// then velocity, rotation and position, and the tests last on the result.
bool PLN_PHYS::StepAtRest() {
    ++groundSteps;
    airSteps = 0;
    PLN_MOUNTING* m = Mounting();
    if (m == nullptr)
        return false;
    ApplyRestSupport();
    ApplyRestMoments();
    FollowSurface();
    DampRestPitch();
    KeepAboveGround();
    if (simulatedLocally != 0)
        FinishGroundStep();
    else
        m->SelectContacts();
    // The calls above may have moved the plane on to another state, so the state is checked before
    // anything is counted.
    if (flightState >= 4)
        return false;
    const std::int32_t limit = (groundFlags & kShortSettleFlag) != 0 ? 300 : 600;
    const std::int32_t before = settleSteps;
    // A sliding plane gets twice the limit, but both cases share one counter: off a platform, one
    // that slid for 700 steps and then slows is already past 600 and ends at once.
    if (surfaceSpeed >= 0.5f) {
        ++settleSteps;
        return before <= 2 * limit;
    }
    if (HasSettled())
        return false;
    ++settleSteps;
    return before <= limit;
}

void PLN_PHYS::LayDownWreck() {
    FLIGHT::ATTITUDE& at = attitude;
    const PLN_MOUNTING* m = Mounting();
    // Without a mounting the plane's own angles are subtracted from themselves, leaving a pitch of
    // zero and a bank of plus or minus the dihedral. With one, the ground's slope remains.
    const float a = m != nullptr ? m->groundBank : at.bank;
    const float b = m != nullptr ? m->groundPitch : at.pitchAngle;
    float side;
    if (0.8f * rightWingArea < leftWingArea)
        side = -1.0f;
    else if (0.8f * leftWingArea < rightWingArea)
        side = 1.0f;
    else if (a != 0.0f)
        side = FLIGHT::Sign(a);
    else
        side = (FLIGHT::Draw() & 1u) != 0 ? -1.0f : 1.0f;
    // The remainder brings the angle into the range from -pi to pi; 3.5 becomes about -2.78.
    const float bank = std::remainder(side * TypeFloat(kDihedral) + at.bank - a, kTwoPi);
    const float pitch = std::remainder(at.pitchAngle - b, kTwoPi);
    at.bank = bank;
    at.pitchAngle = pitch;
    // HasSettled and ApplyRestMoments read these stored values rather than the angles, so they
    // must change together with them.
    at.absBank = std::fabs(bank);
    at.absPitch = std::fabs(pitch);
    at.sinBank = std::sin(bank);
    at.cosBank = std::cos(bank);
    at.sinPitch = std::sin(pitch);
    at.cosPitch = std::cos(pitch);
    at.inverseCosBank = std::fabs(at.cosBank) > 0.1f ? 1.0f / at.cosBank : 10.0f;
    FLIGHT::SetAttitudeFromAngles(at);
}

void PLN_PHYS::ClearRestMotion() {
    const VECTOR3 zero{0.0f, 0.0f, 0.0f};
    platformVelocity = zero;
    // A direction, so it is reset to a unit vector rather than to zero.
    platformAxis = VECTOR3{0.0f, 0.0f, 1.0f};
    deckHeight = 0.0f;
    surfaceRelVelocity = surfaceRelVelocityWorld = airVelocity = zero;
    surfaceSpeed = 0.0f;
    lift = leftWingLift = rightWingLift = drag = leftWingDrag = rightWingDrag = 0.0f;
    tailLift = tailDrag = finSideForce = rudderSideForce = 0.0f;
    force = acceleration = bodyVelocity = airflow = zero;
    airflowSpeed = airflowSpeedSquared = trueAirspeed = indicatedAirspeed = groundSpeed = 0.0f;
    groundVelocity = moment = angularAcceleration = angularVelocity = zero;
    rotationRate = liftCoefficient = 0.0f;
    flapDeflection = flapFraction = flapLift = 0.0f;
    flapStage = 0;
    flapTargetStage = 0;
    flapMotion = 0;
    const VECTOR3& w = windVelocity;
    // Compares squares, so wind above 10 is dropped and weaker wind stays: (6, 0, 8) is kept, (8,
    // 0, 7) is cleared.
    if (w.x * w.x + w.y * w.y + w.z * w.z > 100.0f)
        windVelocity = zero;
}

void PLN_PHYS::SettleAtRest() {
    groundFlags |= kBellyFlag;
    stateFlags |= PLN_STATE::kGearLost | PLN_STATE::kLevelAtRest;
    for (std::int16_t& motion : gearLegMotion) motion = 0;
    gearPosition = 0;
    gearMotion = 0;
    flightState = 3;
    LayDownWreck();
    ClearRestMotion();
    PLN_MOUNTING* m = Mounting();
    if (overWater != 0 && onShipDeck == 0) {
        worldPosition[1] = static_cast<double>(groundHeight - 0.5f * TypeFloat(kWingHeight));
    } else if (m == nullptr) {
        worldPosition[1] = static_cast<double>(groundHeight + 0.8f * TypeFloat(kRestHeight));
    } else {
        // The frame and contacts are renewed after LayDownWreck has changed the attitude, so that
        // restDepth fits the new position of the plane.
        m->UpdateGroundFrame();
        m->SelectContacts();
        worldPosition[1] = static_cast<double>(groundHeight - m->restDepth);
    }
    Step();
}
