/*
 * Works out how a car and its trailers move over the ground in one step. StepCarSpeeds turns
 * throttle and steering into speed and turn rate, MoveCarPose applies them to the pose, and
 * FollowVehicle places a trailer from the already moved pose of the vehicle ahead. PlaceOnGround
 * then fits a pose to the surface. Nothing is stored here: the caller keeps the poses, the drive
 * and the bridge cursor between steps.
 */
#include "units/roadcars/road_car_motion.h"

#include <algorithm>
#include <cmath>

#include "ai/ground/tank_defence_ring.h"
#include "world/world_queries.h"

namespace AI {

namespace {

constexpr float kShortest = 0.00001f;
constexpr float kMostChange = 1.5f;
constexpr float kChangeGain = 1.001f;

// The order of the operands sets the handedness: forward x up gives right, and up x right gives
// forward. Swapping them would mirror the vehicle.
VECTOR3 CarCross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Normalised unless shorter than 0.00001 (then kept as it is).
VECTOR3 CarNormalised(const VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length < kShortest)
        return v;
    return VECTOR3{v.x / length, v.y / length, v.z / length};
}

// The new value, 0 where it would change sign.
float CarApproached(float old, float change) {
    // The gain of 1.001 overshoots slightly, which lets a value reach exactly 0. From speed 1 with
    // target 0 the change is -1 and the next value -0.001, which has changed sign and so becomes
    // 0. From 10 with target 0 the change is held to -1.5, giving 8.4985.
    const float next = old + kChangeGain * std::clamp(change, -kMostChange, kMostChange);
    return (old > 0.0f && next < 0.0f) || (old < 0.0f && next > 0.0f) ? 0.0f : next;
}

}  // namespace

float WORLD_CAR_GROUND::HeightAt(float x, float y, VECTOR3& normal) const {
    // Straight up is set first, so the normal is valid even where the query leaves it untouched.
    normal = VECTOR3{0.0f, 0.0f, 1.0f};
    return GetGroundHeightAndNormal(VECTOR3{x, y, 0.0f}, normal);
}

bool WORLD_CAR_GROUND::DeckAt(BRIDGE_CURSOR& cursor, float x, float y, float& height) const {
    // With no road map loaded there are no decks, and the vehicles use the ground.
    const ROADMAP* map = CurrentRoadMap();
    return map != nullptr && map->TestBridge(cursor, x, y, height);
}

void PlaceOnGround(CAR_POSE& pose, const VECTOR3& p, const VECTOR3& f, const CAR_GROUND* ground,
                   BRIDGE_CURSOR& cursor) {
    VECTOR3 n{0.0f, 0.0f, 1.0f};
    float z = 0.0f;
    if (ground != nullptr) {
        z = ground->HeightAt(p.x, p.y, n);
        float deck = 0.0f;
        // A deck replaces both height and normal, so a vehicle on a bridge ignores the slope of
        // the terrain below.
        if (ground->DeckAt(cursor, p.x, p.y, deck))
            z = deck, n = VECTOR3{0.0f, 0.0f, 1.0f};
    }
    // The cross product drops the part of f that points along the normal, so f need not lie in the
    // surface or have unit length. It must not be parallel to the normal, or right and forward
    // come out as almost zero.
    pose.right = CarNormalised(CarCross(f, n));
    pose.up = CarNormalised(n);
    pose.forward = CarCross(pose.up, pose.right);
    pose.position = VECTOR3{p.x, p.y, z};
}

bool StepCarSpeeds(CAR_DRIVE& drive, float forwardZ, float maxForward, float maxReverse) {
    // The slope scales the throttle by 1 - 0.85 x forwardZ. At full throttle, forwardZ 0.5 gives
    // 0.575 of maxForward, and -0.5 gives 1.425 of it, so a car can exceed maxForward downhill.
    // maxReverse is a positive size; the sign of c makes the target negative.
    const float c = drive.throttle - drive.throttle * forwardZ * 0.85f;
    const float target = c * (c > 0.0f ? maxForward : maxReverse);
    drive.speed = CarApproached(drive.speed, target - drive.speed);
    drive.turnRate = CarApproached(drive.turnRate, drive.steering * kCarFullSteerRate - drive.turnRate);
    return std::fabs(drive.speed) >= kCarStandSpeed;
}

void MoveCarPose(CAR_POSE& pose, float dt, float speed, float turnRate) {
    const float step = dt * speed;
    // The position moves along the old forward axis, before the turn below changes it.
    pose.position = VECTOR3{pose.position.x + step * pose.forward.x, pose.position.y + step * pose.forward.y,
                            pose.position.z + step * pose.forward.z};
    const float a = dt * turnRate;
    const float s = TableSine(a), c = TableCosine(a);
    const VECTOR3 f = pose.forward;
    // A positive angle turns clockwise seen from above: forward (0, 1) becomes (s, c), toward +x.
    // The turn is made in the world's xy plane, and the cross products after it bring the axis
    // back at right angles to up.
    const VECTOR3 y{c * f.x + s * f.y, c * f.y - s * f.x, f.z};
    pose.right = CarNormalised(CarCross(y, pose.up));
    pose.forward = CarCross(pose.up, pose.right);
}

void FollowVehicle(CAR_POSE& trailer, const CAR_POSE& ahead, float aheadRear, float trailerFront, float dt,
                   float speed, const CAR_GROUND* ground, BRIDGE_CURSOR& cursor) {
    const VECTOR3& v = ahead.forward;
    const VECTOR3& t = trailer.forward;
    const float back = aheadRear + 0.1f;
    const VECTOR3 hitch{ahead.position.x - back * v.x, ahead.position.y - back * v.y,
                        ahead.position.z - back * v.z};
    const float dot = v.x * t.x + v.y * t.y + v.z * t.z;
    const float lengths = trailerFront + aheadRear;
    // The share of the leader's direction taken in this step. At dt 0.02, speed 10 and lengths
    // adding up to 5, an aligned trailer gets 0.04 and one at right angles 0.09. Reversing makes
    // the second term negative, which swings the trailer away from the leader's line, and the
    // lower bound limits that.
    const float z =
        std::clamp((1.0f - dot) * 0.05f + (lengths != 0.0f ? dt * speed / lengths : 0.0f), -0.5f, 1.0f);
    const VECTOR3 f = CarNormalised(
        VECTOR3{z * v.x + (1.0f - z) * t.x, z * v.y + (1.0f - z) * t.y, z * v.z + (1.0f - z) * t.z});
    // The trailer's position is set back from the hitch along the new direction, so its front
    // stays at the hitch however far it has swung.
    const VECTOR3 at{hitch.x - trailerFront * f.x, hitch.y - trailerFront * f.y,
                     hitch.z - trailerFront * f.z};
    PlaceOnGround(trailer, at, f, ground, cursor);
}

}  // namespace AI
