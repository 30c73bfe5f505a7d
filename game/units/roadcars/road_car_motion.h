#pragma once

// The road vehicles' motion law in steps of 0.02 s: speed and turn rate
// toward the demands of throttle and steering (the drive weakened uphill,
// each change at most 1.5 a step, exactly 0 where it would change sign), the
// car's y axis turned about its up axis by the shared sine table, and each
// trailer swung toward the vehicle ahead and hung behind its hitch. Every
// pose sits on the ground or on a bridge's deck (level there). Speeds are in
// metres a second, turn rates in radians a second (positive clockwise seen
// from above).

#include "core/maths/vector.h"
#include "units/roads/road_map.h"

namespace AI {

// A vehicle's matrix: its x axis (right), y axis (forward), z axis (up) and position.
struct CAR_POSE {
    VECTOR3 right{1.0f, 0.0f, 0.0f};
    VECTOR3 forward{0.0f, 1.0f, 0.0f};
    VECTOR3 up{0.0f, 0.0f, 1.0f};
    VECTOR3 position{0.0f, 0.0f, 0.0f};
};

// The ground under the vehicles: the height and normal at a point, and the
// bridge deck there (none by default).
class CAR_GROUND {
public:
    virtual float HeightAt(float x, float y, VECTOR3& normal) const = 0;
    virtual bool DeckAt(BRIDGE_CURSOR& /*cursor*/, float /*x*/, float /*y*/, float& /*height*/) const {
        return false;
    }

protected:
    ~CAR_GROUND() = default;
};

// The loaded world's ground and the current road map's bridges.
class WORLD_CAR_GROUND final : public CAR_GROUND {
public:
    float HeightAt(float x, float y, VECTOR3& normal) const override;
    bool DeckAt(BRIDGE_CURSOR& cursor, float x, float y, float& height) const override;
};

// The pose at (p.x, p.y) on the ground (no ground: at height 0), facing f
// flattened into the surface; on a deck, level at its height.
void PlaceOnGround(CAR_POSE& pose, const VECTOR3& p, const VECTOR3& f, const CAR_GROUND* ground,
                   BRIDGE_CURSOR& cursor);

struct CAR_DRIVE {
    float throttle = 0.0f;  // -1 .. 1
    float steering = 0.0f;  // -1 .. 1, positive right
    float speed = 0.0f;
    float turnRate = 0.0f;
};

inline constexpr float kCarStep = 0.02f;
inline constexpr float kCarFullSteerRate = 0.43633232f;  // 25 degrees a second
inline constexpr float kCarStandSpeed = 0.01f;

// The speeds' step; forwardZ the z of the y axis. False when the car stands
// (|speed| below 0.01): then nothing moves.
bool StepCarSpeeds(CAR_DRIVE& drive, float forwardZ, float maxForward, float maxReverse);
// Moves the pose dt along its y axis at the speed and turns the y axis by
// dt x turnRate about the unchanged z axis.
void MoveCarPose(CAR_POSE& pose, float dt, float speed, float turnRate);
// The trailer hung behind the vehicle ahead: its hitch (rear length + 0.1
// behind it) and the trailer's direction swung toward the vehicle's.
void FollowVehicle(CAR_POSE& trailer, const CAR_POSE& ahead, float aheadRear, float trailerFront, float dt,
                   float speed, const CAR_GROUND* ground, BRIDGE_CURSOR& cursor);

}  // namespace AI
