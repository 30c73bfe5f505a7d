/*
 * Carries a torpedo from its drop through the water entry to its run, until it strikes an object,
 * comes ashore or its body ends. Each Update steps the cylinder body, copies its pose to the world
 * position and the model, then tests objects before the surface. False from Update means the
 * torpedo is finished. Running() separates the entry from the run.
 */
#include "mission/torpedo.h"

#include "mission/bomb.h"
#include "scene/objects/scene_object.h"

namespace {

constexpr int kWaterEffect = 33, kWaterSound = 8;
constexpr int kShoreEffect = 25, kShoreSound = 0;
constexpr int kLandSurface = 2;
constexpr float kShoreRise = 0.05f;
constexpr float kRefreshHeight = 200.0f;
constexpr int kRefreshSteps = 5;

bool IsWater(int surface) {
    return surface == 1 || surface == 6;
}

}  // namespace

// The prepared body is cloned, so stepping this torpedo leaves the caller's as it was. Row and
// column keep their low 8 bits: -1 becomes 255.
TORPEDO::TORPEDO(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared, PROJTILE_OWNER* owner,
                 OBJECT* model, int row, int column, float groundHeight, int surfaceType)
    : PROJTILE(world, model != nullptr ? model : new OBJECT(), owner, kShooterType, 0),
      body_(prepared.Clone()),
      row_(row & 0xFF),
      column_(column & 0xFF),
      groundHeight_(groundHeight),
      surfaceType_(surfaceType) {
    TakeOwnerState();
    SyncFromBody();
}

bool TORPEDO::IsLiveCharge() const {
    return IsLiveCylinderCharge(*body_);
}

void TORPEDO::SyncFromBody() {
    const VECTOR3 p = body_->Position();
    const VECTOR3 d = body_->Direction();
    // The body's height is its y, the world's is z, so the two swap: body (10, 50, 200) becomes
    // world (10, 200, 50).
    position_w_ = VECTOR3{p.x, p.z, p.y};
    direction_w_ = VECTOR3{d.x, d.z, d.y};
    if (OBJECT* model = Model()) {
        model->localMatrix.m[3][0] = position_w_.x;
        model->localMatrix.m[3][1] = position_w_.y;
        model->localMatrix.m[3][2] = position_w_.z;
    }
}

bool TORPEDO::Update() {
    const bool alive = body_->Step();
    SyncFromBody();
    if (!alive) {
        if (position_w_.z < groundHeight_ + 1.0f && IsWater(world_.SurfaceType(position_w_.x, position_w_.y)))
            world_.StartEffect(kWaterEffect, position_w_, kWaterSound);
        return false;
    }
    const float previous = groundHeight_;
    // Below 200 over the last known ground the height is read on each step, higher up on every
    // fifth. The old value stays in previous for the shore test.
    if (groundHeight_ + kRefreshHeight > position_w_.z || body_->StepCount() % kRefreshSteps == 0)
        groundHeight_ = world_.GroundHeight(position_w_.x, position_w_.y);
    if (position_w_.z <= groundHeight_ + world_.TallestObjectHeight() && CheckObjects() != nullptr)
        return false;
    if (position_w_.z > groundHeight_)
        return true;
    surfaceType_ = world_.SurfaceType(position_w_.x, position_w_.y);
    const bool running = Running();
    // A running torpedo whose ground rises by more than 0.05 since the last reading, say from 0 to
    // 0.06, is ashore even where the surface still reads as water.
    if (IsWater(surfaceType_) && running && groundHeight_ - previous > kShoreRise)
        surfaceType_ = kLandSurface;  // the shore
    if (!IsWater(surfaceType_)) {
        if (running && IsLiveCharge()) {
            if (owner_ != nullptr && !ownerReplica_)
                world_.Blast(*this, nullptr);
            world_.StartEffect(kShoreEffect, position_w_, kShoreSound);
        }
        return false;
    }
    if (running)
        return true;
    world_.StartEffect(kWaterEffect, position_w_, kWaterSound);
    if (!body_->WaterContact())
        return false;  // lost at the entry
    // Asked again because running was read before WaterContact(). Later steps of the run return
    // above, so the world is not told on each of them.
    if (Running())
        world_.TorpedoRuns(*this);
    return true;
}
