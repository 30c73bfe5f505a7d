/*
 * Takes a torpedo from its fall through the water entry to its run and its end. Update steps the
 * body, refreshes the ground height and tests objects before the surface, and whether the body is
 * in the water decides if a surface contact is an entry or part of the run. A false result ends
 * the torpedo.
 */
#include "mission/weapons/torpedo.h"

namespace {

constexpr int kWaterEffect = 33, kWaterSound = 8;
constexpr int kShoreEffect = 25, kShoreSound = 0;
constexpr int kLandSurface = 2;
constexpr float kShoreRise = 0.05f;

}  // namespace

TORPEDO::TORPEDO(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared, PROJTILE_OWNER* owner,
                 OBJECT* model, int row, int column, float groundHeight, int surfaceType)
    : CYLINDER_WEAPON(world, prepared, owner, model, kShooterType, row, column, groundHeight, surfaceType) {}

bool TORPEDO::Update() {
    const bool alive = body_->Step();
    SyncFromBody();
    if (!alive) {
        // The ground height is still that of the step before. A body that ended within 1 m of it
        // over water leaves a splash.
        if (position_w_.z < groundHeight_ + 1.0f && IsWater(world_.SurfaceType(position_w_.x, position_w_.y)))
            world_.StartEffect(kWaterEffect, position_w_, kWaterSound);
        return false;
    }
    // Kept before the refresh so that the rise within one step can be measured below.
    const float previous = groundHeight_;
    RefreshGroundHeight();
    if (position_w_.z <= groundHeight_ + world_.TallestObjectHeight() && CheckObjects() != nullptr)
        return false;
    if (position_w_.z > groundHeight_)
        return true;
    surfaceType_ = world_.SurfaceType(position_w_.x, position_w_.y);
    const bool running = Running();
    // A running torpedo over water that finds the surface 0.08 higher than a step ago has met the
    // shore; a rise of 0.03 lets it run on.
    if (IsWater(surfaceType_) && running && groundHeight_ - previous > kShoreRise)
        surfaceType_ = kLandSurface;  // the shore
    if (!IsWater(surfaceType_)) {
        if (running && IsLiveCharge()) {
            // The blast needs an owner that is no replica, while the effect shows for any live
            // running torpedo.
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
    // Reached only on an entry, since a torpedo already running has returned above, so the start
    // of a run is told once. One that touched the water without starting to run flies on.
    if (Running())
        world_.TorpedoRuns(*this);
    return true;
}

void TORPEDO::TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const {
    sample.kind = WEAPON_FILM_KIND::TORPEDO;
    sample.running = Running();
    TakeCylinderFilmValues(sample);
}
