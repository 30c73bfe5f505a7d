/*
 * Moves one ejected case through its short fall. The constructor turns body-axis input (y up) into
 * world axes (z up) by swapping y and z, and metres per second into distance per step, so Update
 * can add velocity to position without a time factor. Each Update that leaves the case alive ends
 * in PlaceModel, which copies the position into the model's matrix. The constructor enters the
 * model in the current OBJECT_WORLD and the destructor takes it out.
 */
#include "mission/weapons/cartridge.h"

#include <algorithm>
#include <cmath>

#include "scene/objects/scene_object.h"

namespace {

constexpr float kStepSeconds = 0.02f;

// One horizontal component: scaled by 0.91 to 0.98 and pushed 0.1 either way.
float Spread(PROJECTILE_WORLD& world, float component) {
    // Uses two draws per call: with a component of 10, a scale draw ending in 5 and an odd push,
    // the result is 0.96 x 10 - 0.1 = 9.5.
    const std::int32_t scale = world.NextRandom();
    const std::int32_t push = world.NextRandom();
    return (0.91f + 0.01f * static_cast<float>(scale & 7)) * component + ((push & 1) != 0 ? -0.1f : 0.1f);
}

}  // namespace

// A type of 3 gives 80 steps, or 1.6 seconds at 0.02 a step. The clamp keeps the value within the
// 16-bit counter.
CARTRIDGE::CARTRIDGE(PROJECTILE_WORLD& world, const VECTOR3& position, const VECTOR3& direction,
                     const VECTOR3& velocity, int type, float groundHeight, OBJECT* model)
    : INTERFACE_OBJECT(model != nullptr ? model : new OBJECT(), "", nullptr, 0, false),
      world_(world),
      lifeSteps_(static_cast<std::int16_t>(std::clamp(type * 10 + 50, -32768, 32767))),
      floorHeight_(groundHeight + kFloorLift),
      position_{position.x, position.z, position.y} {
    const float x = Spread(world, velocity.x);
    const float z = Spread(world, velocity.z);
    velocity_ = VECTOR3{x * kStepSeconds, z * kStepSeconds, velocity.y * kStepSeconds};
    if (OBJECT* m = Model()) {
        // Oriented along the direction (world axes), level.
        const VECTOR3 forward{direction.x, direction.z, direction.y};
        // A vertical direction has no horizontal length to divide by, so side then falls back to
        // the x axis. A forward of (0.6, 0.8, 0) gives the side (0.8, -0.6, 0).
        const float h = std::sqrt(forward.x * forward.x + forward.y * forward.y);
        const VECTOR3 side = h > 0.001f ? VECTOR3{forward.y / h, -forward.x / h, 0.0f} : VECTOR3{1, 0, 0};
        const VECTOR3 rows[3] = {side, forward, VECTOR3{0, 0, 1}};
        for (int r = 0; r < 3; ++r) {
            m->localMatrix.m[r][0] = rows[r].x;
            m->localMatrix.m[r][1] = rows[r].y;
            m->localMatrix.m[r][2] = rows[r].z;
        }
    }
    PlaceModel();
    if (OBJECT_WORLD* objects = OBJECT_WORLD::Current(); objects != nullptr && Model() != nullptr)
        objects->AddCamDependedObject(Model());
}

CARTRIDGE::~CARTRIDGE() {
    if (OBJECT_WORLD* objects = OBJECT_WORLD::Current(); objects != nullptr && Model() != nullptr)
        objects->DeleteCamDependedObject(Model(), false);
}

void CARTRIDGE::PlaceModel() {
    if (OBJECT* m = Model()) {
        m->localMatrix.m[3][0] = position_.x;
        m->localMatrix.m[3][1] = position_.y;
        m->localMatrix.m[3][2] = position_.z;
    }
}

bool CARTRIDGE::Update() {
    // Tests the value before the decrement: a life of 50 moves the case 49 times, and the 50th
    // call ends it.
    if (lifeSteps_-- <= 1)
        return false;
    const VECTOR3 camera = world_.CameraPosition();
    const float dx = position_.x - camera.x, dy = position_.y - camera.y, dz = position_.z - camera.z;
    if (dx * dx + dy * dy + dz * dz > kCameraRange * kCameraRange)
        return false;
    // Gravity per step is 9.81 x 0.02 x 0.02, since velocity is already a distance per step.
    velocity_.z -= kGravityPerStep;
    velocity_ = VECTOR3{velocity_.x * kDragPerStep, velocity_.y * kDragPerStep, velocity_.z * kDragPerStep};
    position_ = VECTOR3{position_.x + velocity_.x, position_.y + velocity_.y, position_.z + velocity_.z};
    // Returns before PlaceModel, so the model is not placed below the floor.
    if (position_.z < floorHeight_)
        return false;
    PlaceModel();
    return true;
}
