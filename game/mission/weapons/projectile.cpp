/*
 * Flies a shot tick by tick and decides when it ends. Update moves the ballistic body, copies its
 * place into world axes and then, for shots that need it, calls CheckHits, which looks one step
 * length ahead: planes first, then ground objects and units, then terrain. A false result passes
 * back through Update and ends the shot. The search and delivery of hits sit in PROJTILE and work
 * from its position, direction and step length, so these must be set before a test runs.
 */
#include "mission/weapons/projectile.h"

#include <algorithm>
#include <cmath>

#include "scene/objects/scene_object.h"
#include "world/grids/cell_table.h"

namespace {

int g_landImpacts = 0;
int g_waterImpacts = 0;

VECTOR3 Along(const VECTOR3& from, const VECTOR3& direction, float length) {
    return VECTOR3{from.x + direction.x * length, from.y + direction.y * length,
                   from.z + direction.z * length};
}

}  // namespace

void PROJECTILE::ResetImpactCounters() {
    g_landImpacts = 0;
    g_waterImpacts = 0;
}

// A shot mode is kept only for shooter type 0: there mode 3 is stored as 2, while shooter type 1
// with mode 3 stores 0.
PROJTILE::PROJTILE(PROJECTILE_WORLD& world, OBJECT* model, PROJTILE_OWNER* owner, int shooterType,
                   int shotMode)
    : INTERFACE_OBJECT(model, "", nullptr, 0, false),
      world_(world),
      owner_(owner),
      shooterType_(shooterType),
      shotMode_(shooterType != 0 ? 0 : (shotMode == 3 ? 2 : shotMode)) {}

PROJTILE::~PROJTILE() {
    Hide(false);
}

// Copies the values, so side and replica flag stay readable after ForgetOwner; a shot without an
// owner keeps side 0 and false.
void PROJTILE::TakeOwnerState() {
    if (owner_ != nullptr) {
        ownerSide_ = owner_->GetSide();
        ownerReplica_ = owner_->IsReplica();
    }
}

PROJECTILE::PROJECTILE(PROJECTILE_WORLD& world, const PHYS_SIMPLE_BODY& state, PROJTILE_OWNER* owner,
                       int shooterType, int shotMode)
    : PROJTILE(world, new OBJECT(), owner, shooterType, shotMode), PHYS_SIMPLE_BODY(state) {
    PostInit();
}

PROJECTILE::PROJECTILE(PROJECTILE_WORLD& world, PROJTILE_OWNER* owner, const VECTOR3& position,
                       const VECTOR3& direction, const VECTOR3& baseVelocity, const SHOT_RECORD& record)
    : PROJTILE(world, new OBJECT(), owner, record.shooterType, 0) {
    const VECTOR3 velocity{baseVelocity.x + record.muzzleSpeed * direction.x,
                           baseVelocity.y + record.muzzleSpeed * direction.y,
                           baseVelocity.z + record.muzzleSpeed * direction.z};
    // Height moves from third to second place: world (10, 20, 300) is launched as body (10, 300,
    // 20).
    const double bodyPosition[3] = {position.x, position.z, position.y};
    const VECTOR3 bodyDirection{direction.x, direction.z, direction.y};
    const VECTOR3 bodyVelocity{velocity.x, velocity.z, velocity.y};
    const float size = 2.0f * 3.14159265f * record.sizeB * record.sizeA * record.sizeA * record.sizeA;
    // Must come before PostInit, which reads the body's speed, direction, mass and flags.
    Launch(record.bodyFlags, size, record.charge, bodyPosition, &bodyDirection, &bodyVelocity);
    SetLifeTime(record.lifeSeconds);
    PostInit();
}

// The body keeps its place in doubles; this float copy serves the hit tests and the model. Only
// the translation row of the matrix is written, so the model's orientation stays as it is.
void PROJECTILE::SyncPosition() {
    position_w_ = VECTOR3{static_cast<float>(position_[0]), static_cast<float>(position_[2]),
                          static_cast<float>(position_[1])};
    if (OBJECT* model = Model()) {
        model->localMatrix.m[3][0] = position_w_.x;
        model->localMatrix.m[3][1] = position_w_.y;
        model->localMatrix.m[3][2] = position_w_.z;
    }
}

void PROJECTILE::PostInit() {
    TakeOwnerState();
    stepLength_ = Speed() * kStepSeconds;
    // Slower shots draw a larger share of their step: a step of 20 gives 10, 14 gives 8.4 and 10
    // gives 7.5. Tracers are stretched further below, by 1.5, 1.9 or 2.3 for classes 0 to 2, so
    // step 20 in class 2 ends at 23.
    const float factor = stepLength_ > 16.0f ? 0.5f : (stepLength_ < 12.0f ? 0.75f : 0.6f);
    tracerLength_ = stepLength_ * factor;
    direction_w_ = VECTOR3{direction_.x, direction_.z, direction_.y};
    SyncPosition();
    previous_w_ = position_w_;
    if ((KindFlags() & kShotTracer) != 0) {
        // Without the tracer bit the class stays -1, which Filmed and ShowImpact take to mean no
        // tracer.
        tracerClass_ = Mass() > 0.09f ? 2 : (Mass() > 0.02f ? 1 : 0);
        tracerLength_ *= 1.5f + 0.4f * static_cast<float>(tracerClass_);
    }
    if (direction_w_.z > kClimbSlope) {
        const VECTOR3 ahead = Along(position_w_, direction_w_, 800.0f);
        // Compares the terrain at a single point, 800 along the launch line, with the line's
        // height there. The ground height at the launch point is stored for CheckHits.
        if (world_.GroundHeight(ahead.x, ahead.y) < ahead.z) {
            climbClear_ = true;
            climbGroundHeight_ = world_.GroundHeight(position_w_.x, position_w_.y);
        }
    }
}

bool PROJECTILE::Update() {
    if (firstStepPending_) {
        // Tests from the launch position before the first move; otherwise a target within the
        // first step length would be passed over.
        if (!CheckHits())
            return false;
        firstStepPending_ = false;
    }
    previous_w_ = position_w_;
    const bool alive = (KindFlags() & kShotAirBurst) != 0 ? StepStraight() : PHYS_SIMPLE_BODY::Step();
    SyncPosition();
    if (!alive) {
        if ((KindFlags() & kShotAirBurst) != 0) {
            world_.StartEffect(20, position_w_, 2);
            if (!world_.AirBurst(*this, position_w_, MISSION_HITS::kAirBurstRadius, -1.0f) &&
                owner_ != nullptr)
                owner_->OnProjectileSpent();
        }
        if (owner_ != nullptr)
            owner_->OnProjectileSpent();
        return false;
    }
    if (owner_ == nullptr || owner_->IsPlayer())
        return CheckHits();
    // A replica owner's shot is tested only within 300 of the camera. Farther away it flies on
    // untested until its life ends or it drops below height 0.
    if (owner_->IsReplica() && PointDistance(position_w_, world_.CameraPosition()) <= 300.0f)
        return CheckHits();
    if (position_w_.z < 0.0f) {
        owner_->OnProjectileSpent();
        return false;
    }
    return owner_->IsReplica() ? true : CheckHits();
}

INTERFACE_OBJECT* PROJTILE::CheckObjects() {
    if (INTERFACE_OBJECT* object = FirstHitAmong(world_.GroundObjects(), true))
        return object;
    return CheckUnits();
}

INTERFACE_OBJECT* PROJTILE::TestUnits(PROJECTILE_HIT& hit) {
    // The owner's own unit counts as no hit, though hit may already be filled in; use hit only
    // when a unit is returned.
    INTERFACE_OBJECT* unit =
        world_.UnitHit(*this, position_w_, Along(position_w_, direction_w_, stepLength_), hit);
    return unit != nullptr && owner_ != nullptr && owner_->IsOwnerOf(*unit) ? nullptr : unit;
}

INTERFACE_OBJECT* PROJTILE::CheckUnits() {
    PROJECTILE_HIT hit;
    INTERFACE_OBJECT* unit = TestUnits(hit);
    if (unit == nullptr)
        return nullptr;
    world_.DeliverHit(*unit, *this, hit);
    if (owner_ != nullptr)
        owner_->OnTargetHit(*unit);
    return unit;
}

INTERFACE_OBJECT* PROJTILE::CheckPlanes() {
    return FirstHitAmong(world_.PlaneObjects(), false);
}

// Takes the first hit in visiting order, which need not be the nearest. The cast is unchecked, so
// the table's nodes must belong to INTERFACE_OBJECTs.
INTERFACE_OBJECT* PROJTILE::FirstHitAmong(CELL_TABLE* cells, bool cratersStopOnlyPlanesShots) {
    if (cells == nullptr)
        return nullptr;
    INTERFACE_OBJECT* hit = nullptr;
    cells->VisitNeighbours(position_w_.x, position_w_.y, [&](CELL_NODE& node) {
        // The visit goes on after a hit, and HitObject delivers damage at once, so this guard
        // keeps one shot from striking several objects.
        if (hit != nullptr || node.owner == nullptr)
            return;
        auto& object = *static_cast<INTERFACE_OBJECT*>(node.owner);
        if (owner_ != nullptr && owner_->IsOwnerOf(object))
            return;
        // Craters (type 12) stop only the shots of planes.
        if (cratersStopOnlyPlanesShots && object.GetObjectType() == 12 &&
            (owner_ == nullptr || !owner_->HasOwnerPlane()))
            return;
        if (HitObject(object))
            hit = &object;
    });
    return hit;
}

bool PROJECTILE::CheckHits() {
    // Planes fly above the ground's tests: they come first.
    if (CheckPlanes() != nullptr)
        return false;
    const float tallest = world_.TallestObjectHeight();
    // A climbing shot that clears the terrain ahead skips the terrain tests
    // until it comes down again: from then on hills stop it.
    if (climbClear_ && velocity_.y < 0.0f)
        climbClear_ = false;
    if (climbClear_) {
        // Measured against the ground at the launch point, not below the shot. Lower than that,
        // objects are still tested but terrain is not.
        if (position_w_.z > climbGroundHeight_ + tallest)
            return true;
        return CheckObjects() == nullptr;
    }
    const VECTOR3 end = Along(position_w_, direction_w_, stepLength_);
    impact_ = end;
    // The cheapest test goes first: with highest ground 500 and tallest object 40, a step ending
    // above 540 needs no terrain lookup.
    if (end.z > world_.HighestGround() + tallest)
        return true;
    const float ground = world_.GroundHeight(end.x, end.y);
    if (end.z > ground + tallest)
        return true;
    if (CheckObjects() != nullptr)
        return false;
    if (end.z > ground)
        return true;
    if (cameraDistance_ < 0.0f)
        cameraDistance_ = PointDistance(position_w_, world_.CameraPosition());
    VECTOR3 point{end.x, end.y, ground};
    // Near the camera the exact meeting point is sought from the previous position on. If none is
    // found, point is set again, as the failed call may have changed it.
    if (cameraDistance_ < 100.0f && !world_.IntersectTerrain(previous_w_, end, point))
        point = VECTOR3{end.x, end.y, ground};
    impact_ = point;
    const int surface = world_.SurfaceType(point.x, point.y);
    ShowImpact(IsWater(surface));
    if (owner_ != nullptr)
        owner_->OnGroundImpact();
    return false;
}

void PROJECTILE::ShowImpact(bool water) {
    // Heavy shots leave before the counters are touched, so they do not affect the thinning.
    if (Mass() >= 0.335f)
        return;
    int& count = water ? g_waterImpacts : g_landImpacts;
    ++count;
    // Plain shots show every third impact from a fresh count. A tracer shows at count 1 but not at
    // 2 or 3, so one landing just after a hidden plain impact is hidden too.
    const bool shown = tracerClass_ >= 0 ? (count & 2) == 0 : count >= 3;
    if (!shown)
        return;
    count = 0;
    int sound = -1;
    if (tracerClass_ >= 0) {
        const std::int32_t r = world_.NextRandom();
        sound = water ? 70 + r % 2 : 46 + r % 8;
    }
    world_.StartEffect(water ? 3 : (IsLiveCharge() ? 2 : 1), impact_, sound);
}

bool PROJTILE::TestHit(INTERFACE_OBJECT& object, PROJECTILE_HIT& hit) {
    const VECTOR3 middle = Along(position_w_, direction_w_, 0.5f * stepLength_);
    // A cheap sphere test before the box test. The segment reaches 0.5 of a step either side of
    // its middle, so 0.6 leaves a margin: with step 16 and size 5, objects beyond 14.6 are
    // rejected.
    if (PointDistance(middle, world_.ObjectPosition(object)) > object.Size() + 0.6f * stepLength_)
        return false;
    return world_.TestSegment(object, position_w_, Along(position_w_, direction_w_, stepLength_), hit);
}

bool PROJTILE::HitObject(INTERFACE_OBJECT& object) {
    PROJECTILE_HIT hit;
    if (!TestHit(object, hit))
        return false;
    world_.DeliverHit(object, *this, hit);
    if (owner_ != nullptr)
        owner_->OnTargetHit(object);
    return true;
}

void PROJECTILE::TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const {
    sample.kind = WEAPON_FILM_KIND::BULLET;
    sample.tracerClass = TracerClass();
    sample.straight = (KindFlags() & kShotAirBurst) != 0;
    // The film's size field carries the body's mass.
    sample.size = Mass();
    sample.velocity = FilmAxes(Velocity());
}
