/*
 * Turns a condition's integer argument into a ready comparison value once, in Start, so that each
 * Check only compares it with the plane's current state. Start and Check meet in the value_ and
 * limit_ arrays, both indexed by the condition id, so a condition checked before its Start
 * compares against zeros. Two airfield conditions also read bounds from fly_ and near_, whose
 * integer fields are published as named variables and can change between checks. The near-level
 * condition and the fly-to-airfield lookup keep state from one check to the next, so their answers
 * depend on when they were last asked.
 */
#include "mission/core/mission_conditions.h"

#include <cmath>
#include <numbers>

#include "core/maths/fast_math.h"
#include "defs/named_values.h"
#include "mission/core/mission_variables.h"

CONDITION_WORLD::~CONDITION_WORLD() = default;

namespace {

enum : int {
    kThrottleEqualAbove = 11,
    kSpeedGreater = 12,
    kAltitudeAboveGround = 13,
    kNearLevelFlight = 14,
    kFlyToAirfield = 19,
    kNearToAirfield = 20,
    kAltitudeLess = 22,
    kInverted = 23,
    kLevelMoment = 24,
    kDirHorizontal = 25,
    kSpeedLess = 26,
    kNearCarrierBack = 27,
    kShootPlanes = 30,
    kShootTanks = 31,
    kShootBuildings = 32,
    kOverCarrier = 33,
    kHitCarrier = 34,
};

constexpr std::uint32_t kLevelHoldMs = 999;
constexpr std::uint32_t kAirfieldLookupMs = 1000;
constexpr float kDeflectionEnd = 0.95f;
// Serves both as the tolerance at the ends of positionValue and as the smallest distance
// FlyToAirfield divides by.
constexpr float kAtEnd = 0.00001f;

float Radians(std::int32_t degrees) {
    return static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
}

// With unit vectors, forward.z and right.z are the sines of pitch and bank, so the limit must be a
// sine too. An upside-down plane has the same small values, which is why up.z is tested as well.
bool Level(const CONDITION_PLANE& plane, float limit) {
    return std::fabs(plane.forward.z) < limit && std::fabs(plane.right.z) < limit && plane.up.z > 0.0f;
}

float Length(float x, float y, float z) {
    return FastSqrt(x * x + y * y + z * z);
}

}  // namespace

MISSION_CONDITIONS::MISSION_CONDITIONS(CONDITION_WORLD& world, W3::NAMED_VALUES& variables)
    : world_(world), variables_(variables) {
    // The table is given the addresses of these fields, so this object must stay where it is while
    // the names are registered.
    Register(&fly_.distMin, "DistToAFMin");
    Register(&fly_.distMax, "DistToAFMax");
    Register(&fly_.speedMin, "SpeedMin");
    Register(&fly_.speedMax, "SpeedMax");
    Register(&fly_.heading, "HeadToAF");
    Register(&near_.edgeMin, "DistToEdgeMin");
    Register(&near_.edgeMax, "DistToEdgeMax");
    Register(&near_.altMin, "AltMin");
    Register(&near_.altMax, "AltMax");
}

// Looks each name up again, because another owner may have removed it already. The variables table
// must therefore outlive this object.
MISSION_CONDITIONS::~MISSION_CONDITIONS() {
    for (int i = 0; i < registeredCount_; ++i)
        if (W3::VALUE_NAME_HASH* value = variables_.Find(registered_[static_cast<std::size_t>(i)]))
            variables_.Remove(value);
}

// Keeps the name only when the add reports 1, so the destructor leaves alone a name that was in
// the table before. registered_ has nine places for the constructor's nine calls; a tenth
// parameter needs a larger array.
void MISSION_CONDITIONS::Register(std::int32_t* field, const char* name) {
    if (AddIntVariable(variables_, field, name) == 1)
        registered_[static_cast<std::size_t>(registeredCount_++)] = name;
}

// Both cosines reduce the shown speed: 100 with one angle at 60 degrees and the other at 0 gives
// 50, or -25 when moving backwards.
float MISSION_CONDITIONS::ConditionSpeed(const CONDITION_PLANE& plane, bool trueAirspeed) {
    const float shown = trueAirspeed ? plane.trueAirspeed : plane.indicatedAirspeed;
    const float speed = shown * std::fabs(std::cos(plane.flowAngle1) * std::cos(plane.flowAngle2));
    return plane.movingBackwards ? -0.5f * speed : speed;
}

void MISSION_CONDITIONS::Start(int id, std::int32_t argument) {
    if (id < kFirstId || id > kLastId)
        return;
    const auto at = static_cast<std::size_t>(id);
    value_[at] = argument;
    switch (id) {
        case kNearLevelFlight:
            // Forgets an earlier level stretch, so a restarted condition has to be held for the
            // full time again. The limit is then set in the shared case below.
            levelSince_ = false;
            [[fallthrough]];
        case kLevelMoment:
        case kDirHorizontal:
            limit_[at] = std::sin(Radians(argument));
            break;
        case kInverted:
            // Holds compares up.z with the negated cosine: an argument of 30 gives about 0.866, so
            // up.z must be below -0.866, within 30 degrees of fully upside down.
            limit_[at] = std::cos(Radians(argument));
            break;
        case kNearCarrierBack:
        case kOverCarrier:
            limit_[at] = static_cast<float>(argument);
            break;
        case kShootPlanes:
            // The target is a total, not a difference: an argument of 3 with 5 planes already
            // destroyed stores 8, and Holds waits for the world's count to reach 8. The next three
            // cases work the same way.
            value_[at] = argument + world_.PlanesDestroyed();
            break;
        case kShootTanks:
            value_[at] = argument + world_.TanksDestroyed();
            break;
        case kShootBuildings:
            value_[at] = argument + world_.BuildingsDestroyed();
            break;
        case kHitCarrier:
            value_[at] = argument + world_.CarrierHits();
            break;
        case kNearToAirfield: {
            // Cleared before the search, so a restart that finds no airfield does not go on using
            // the corner and edges of the previous one.
            near_.valid = false;
            const CONDITION_PLANE* plane = world_.PlayerPlane();
            // The airfield is chosen once, here, and stays the same however far the plane flies
            // afterwards. Without a plane the search starts from the origin.
            const std::optional<CONDITION_AIRFIELD> field =
                world_.NearestAirfield(plane != nullptr ? plane->position : CONDITION_VECTOR{});
            if (!field)
                break;
            // Corner 0 becomes the origin of two ground edges, towards corners 2 and 1. Heights
            // are left out, and the squared edge lengths are kept for the projections in
            // NearToAirfield.
            near_.corner = field->corners[0];
            near_.ax = field->corners[2].x - near_.corner.x;
            near_.ay = field->corners[2].y - near_.corner.y;
            near_.bx = field->corners[1].x - near_.corner.x;
            near_.by = field->corners[1].y - near_.corner.y;
            near_.aa = near_.ax * near_.ax + near_.ay * near_.ay;
            near_.bb = near_.bx * near_.bx + near_.by * near_.by;
            near_.valid = true;
            break;
        }
        default:
            break;
    }
}

// Without a player's plane no condition holds, not even the kill counts, which do not look at the
// plane.
bool MISSION_CONDITIONS::Check(int id) {
    if (id < kFirstId || id > kLastId)
        return false;
    const CONDITION_PLANE* plane = world_.PlayerPlane();
    return plane != nullptr && Holds(id, *plane);
}

bool MISSION_CONDITIONS::Holds(int id, const CONDITION_PLANE& plane) {
    const auto at = static_cast<std::size_t>(id);
    const std::int32_t value = value_[at];
    const float limit = limit_[at];
    // The speed display option is asked only by the conditions that compare a speed.
    const auto speed = [&] { return ConditionSpeed(plane, world_.ShowsTrueAirspeed()); };
    switch (id) {
        case 1:
            return plane.deflection[2] > kDeflectionEnd;
        case 2:
            return plane.deflection[2] < -kDeflectionEnd;
        case 3:
            return plane.deflection[1] > kDeflectionEnd;
        case 4:
            return plane.deflection[1] < -kDeflectionEnd;
        case 5:
            return plane.deflection[0] > kDeflectionEnd;
        case 6:
            return plane.deflection[0] < -kDeflectionEnd;
        case 7:
            return plane.flapStage == 0;
        case 8:
            return plane.flapStage == 1;
        case 9:
            return plane.flapStage == plane.topFlapStage;
        case 10:
            return plane.enginesRunning;
        case kThrottleEqualAbove:
            // Rounds to whole percent before comparing, so a throttle of 0.748 counts as 75 and
            // meets an argument of 75.
            return std::lround(plane.throttle * 100.0f) >= value;
        case kSpeedGreater:
            return static_cast<float>(value) <= speed();
        case kAltitudeAboveGround:
            return static_cast<float>(value) <= plane.altitudeAboveGround;
        case kNearLevelFlight: {
            // A single check that finds the plane out of level throws away the time held so far.
            if (!Level(plane, limit)) {
                levelSince_ = false;
                return false;
            }
            const std::uint32_t now = world_.GameTime();
            // The first level check only notes the time, so at least two checks are needed before
            // the condition can hold.
            if (!levelSince_) {
                levelSince_ = true;
                levelStart_ = now;
                return false;
            }
            // Unsigned subtraction gives the right elapsed time even when the clock wraps past
            // zero between the two readings.
            return now - levelStart_ > kLevelHoldMs;
        }
        case 15:
            return plane.movingWord == 0 && plane.stageWord >= plane.stageCount - 1;
        case 16:
            return plane.movingWord == 0 && plane.stageWord < plane.stageCount - 1;
        case 17:
            return std::fabs(plane.positionValue) < kAtEnd;
        case 18:
            return std::fabs(plane.positionValue - 1.0f) < kAtEnd;
        case kFlyToAirfield:
            return FlyToAirfield(plane, speed());
        case kNearToAirfield:
            return NearToAirfield(plane);
        case 21:
            // A scaled speed of 29.4 rounds to 29 and holds, while 29.6 rounds to 30 and does not.
            // Moving backwards gives a negative speed, which also passes.
            return plane.flightState == 0 && std::lround(speed() * 3.6f) < 30;
        case kAltitudeLess:
            return static_cast<float>(value) >= plane.altitudeAboveGround;
        case kInverted:
            return plane.up.z < -limit;
        case kLevelMoment:
            return Level(plane, limit);
        case kDirHorizontal:
            return std::fabs(plane.forward.z) < limit;
        case kSpeedLess:
            return static_cast<float>(value) >= speed();
        case kNearCarrierBack: {
            // Only ships of the plane's own camp are asked for, and the height difference counts
            // towards the distance. No ship found means the condition does not hold.
            const std::optional<CONDITION_VECTOR> ship =
                world_.NearestFloatAirfield(plane.position, plane.camp);
            return ship && Length(ship->x - plane.position.x, ship->y - plane.position.y,
                                  ship->z - plane.position.z) < limit;
        }
        case 28:
            return plane.flapStage == 2;
        case 29:
            return (plane.flightState == 0 || plane.flightState == 3) && (plane.stateFlags & 8u) != 0;
        case kShootPlanes:
            return world_.PlanesDestroyed() >= value;
        case kShootTanks:
            return world_.TanksDestroyed() >= value;
        case kShootBuildings:
            return world_.BuildingsDestroyed() >= value;
        case kOverCarrier: {
            const std::optional<CONDITION_VECTOR> ship = world_.NearestFloatAirfield(plane.position, -1);
            // The height is left out, so the plane may be at any altitude above the ship; unlike
            // the case for id 27, ships of any camp count.
            return ship && Length(ship->x - plane.position.x, ship->y - plane.position.y, 0.0f) < limit;
        }
        case kHitCarrier:
            return world_.CarrierHits() >= value;
        default:
            return false;
    }
}

bool MISSION_CONDITIONS::FlyToAirfield(const CONDITION_PLANE& plane, float speed) {
    // The airfield matters only when a distance or the heading is set; otherwise the world is not
    // searched and the speed alone decides.
    if (fly_.distMin != 0 || fly_.distMax != 0 || fly_.heading != 0) {
        const std::uint32_t now = world_.GameTime();
        // Searches again at most once per 1000 ms of game time. An empty result is kept for that
        // time too, so the search is not repeated at every check.
        if (!fly_.looked || now - fly_.lookedAt >= kAirfieldLookupMs) {
            fly_.looked = true;
            fly_.lookedAt = now;
            fly_.airfield = world_.NearestAirfield(plane.position);
        }
        if (fly_.airfield) {
            float dx = fly_.airfield->reference.x - plane.position.x;
            float dy = fly_.airfield->reference.y - plane.position.y;
            float dz = fly_.airfield->reference.z - plane.position.z;
            const float distance = Length(dx, dy, dz);
            // Both bounds apply as soon as one is set: 500 and 2000 accept a distance of 1200, but
            // 500 with a maximum left at 0 rejects every distance.
            if ((fly_.distMin != 0 || fly_.distMax != 0) &&
                (distance < static_cast<float>(fly_.distMin) || distance > static_cast<float>(fly_.distMax)))
                return false;
            if (fly_.heading != 0) {
                // Makes the direction a unit vector for the comparison below, and avoids dividing
                // by zero when the plane is at the reference point.
                if (distance >= kAtEnd) {
                    dx /= distance;
                    dy /= distance;
                    dz /= distance;
                }
                // For unit vectors this is the cosine of the angle between the nose and the
                // airfield; 0.8 allows about 37 degrees to either side, climb and dive included.
                if (dx * plane.forward.x + dy * plane.forward.y + dz * plane.forward.z < 0.8f)
                    return false;
            }
        }
    }
    // A speed range must be set for the condition to hold at all, even when distance and heading
    // fit.
    if (fly_.speedMin == 0 && fly_.speedMax == 0)
        return false;
    return static_cast<float>(fly_.speedMin) <= speed && speed <= static_cast<float>(fly_.speedMax);
}

bool MISSION_CONDITIONS::NearToAirfield(const CONDITION_PLANE& plane) const {
    if (!near_.valid)
        return false;
    if (near_.edgeMin != 0 || near_.edgeMax != 0) {
        const float px = plane.position.x - near_.corner.x;
        const float py = plane.position.y - near_.corner.y;
        // A corner-less airfield (edges of length 0) is never reached.
        if (near_.aa <= 0.0f || near_.bb <= 0.0f)
            return false;
        // Position along each edge as a fraction of its length: 0 at the corner, 1 at the far end,
        // outside 0 to 1 beyond the field.
        const float a = (px * near_.ax + py * near_.ay) / near_.aa;
        const float b = (px * near_.bx + py * near_.by) / near_.bb;
        // Gives the squared distance past the edge's end. With an edge 100 long, t at 1.3 gives
        // 0.09 * 10000 = 900, which is 30 past the end.
        auto overshoot = [](float t, float squared) {
            if (t > 1.0f)
                return (t - 1.0f) * (t - 1.0f) * squared;
            if (t < 0.0f)
                return t * t * squared;
            return 0.0f;
        };
        // Adding the two squares gives the true distance when the edges are at right angles. Over
        // the field it is 0, so an edgeMin above 0 rejects a plane there.
        const float distance = std::sqrt(overshoot(a, near_.aa) + overshoot(b, near_.bb));
        if (distance < static_cast<float>(near_.edgeMin) || distance > static_cast<float>(near_.edgeMax))
            return false;
    }
    // The altitude bounds are always tested, both ends included; left at 0 they accept only an
    // altitude of exactly 0.
    return static_cast<float>(near_.altMin) <= plane.altitudeAboveGround &&
           plane.altitudeAboveGround <= static_cast<float>(near_.altMax);
}
