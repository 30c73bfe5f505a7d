/*
 * Flies a rocket one tick at a time and decides how it ends. Update steps the flight body, copies
 * its state to the world-axis fields and the model, and only then tests for contact, because the
 * tests read the world position. A false result means the rocket has ended, by an object, by the
 * ground or water, or by the end of the body's life. On a network replica the effects still play
 * but the blast is left out.
 */
#include "mission/weapons/rocket.h"

#include "scene/objects/scene_object.h"

namespace {

constexpr int kGroundEffect = 4, kGroundSound = 44;
constexpr int kWaterEffect = 6, kWaterSound = 8;
constexpr int kBurstEffect = 7, kBurstSound = 42;
constexpr int kAirfieldSurface = 4;

// The flight body has its height in y and the world has it in z, so the two are swapped: body (1,
// 2, 3) becomes world (1, 3, 2).
VECTOR3 ToWorld(const VECTOR3& body) {
    return VECTOR3{body.x, body.z, body.y};
}

}  // namespace

ROCKET::ROCKET(PROJECTILE_WORLD& world, const PHYS_ROUND_BODY& prepared, PROJTILE_OWNER* owner, OBJECT* model,
               int row, int column)
    : PROJTILE(world, model != nullptr ? model : new OBJECT(), owner, kShooterType, 0),
      PHYS_ROUND_BODY(prepared),
      row_(row & 0xFF),
      column_(column & 0xFF) {
    TakeOwnerState();
    ComputeSize();
    // The hit test's segment is the model's reach.
    stepLength_ = Size() >= 0.5f ? Size() : 1.0f;
    SyncFromBody();
}

void ROCKET::SyncFromBody() {
    position_w_ = VECTOR3{static_cast<float>(position_[0]), static_cast<float>(position_[2]),
                          static_cast<float>(position_[1])};
    direction_w_ = ToWorld(direction_);
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    // The matrix rows are side, nose, up and place, all in world axes.
    const VECTOR3 rows[4] = {ToWorld(side_), direction_w_, ToWorld(up_), position_w_};
    for (int r = 0; r < 4; ++r) {
        model->localMatrix.m[r][0] = rows[r].x;
        model->localMatrix.m[r][1] = rows[r].y;
        model->localMatrix.m[r][2] = rows[r].z;
    }
}

bool ROCKET::IsLiveCharge() const {
    // A flags value of 16 or less counts as armed from the first step; a higher one must be past
    // its arming steps.
    return (KindFlags() & kBodyExplosive) != 0 && Charge() > 0.0f &&
           (StepCount() > ArmingSteps() || KindFlags() <= 16);
}

bool ROCKET::Update() {
    const bool alive = PHYS_ROUND_BODY::Step();
    // An equality, so the world is told on the step that reaches the burn time and not on the
    // later ones.
    if (StepCount() == BurnSteps())
        world_.MotorBurnedOut(*this);
    SyncFromBody();
    if (alive)
        return ContactCheck();
    if ((KindFlags() & kBodyLifeHalved) != 0) {
        world_.StartEffect(kBurstEffect, position_w_, kBurstSound);
        // The owner hears of a spent rocket only when the air burst returns false.
        if (!world_.AirBurst(*this, position_w_, MISSION_HITS::kAirBurstRadius, -1.0f) && owner_ != nullptr)
            owner_->OnProjectileSpent();
    }
    return false;
}

bool ROCKET::ContactCheck() {
    const float ground = world_.GroundHeight(position_w_.x, position_w_.y);
    // Above the tallest object nothing can be touched, so the object search is skipped. Lower down
    // objects are tested before the ground, so a hit on one counts first.
    if (position_w_.z > ground + world_.TallestObjectHeight())
        return true;
    if (INTERFACE_OBJECT* hit = CheckObjects()) {
        if (!ownerReplica_)
            world_.Blast(*this, hit);
        return false;
    }
    if (position_w_.z > ground)
        return true;
    Impact(world_.SurfaceType(position_w_.x, position_w_.y));
    return false;
}

void ROCKET::Impact(int surface) {
    if (IsWater(surface)) {
        world_.StartEffect(kWaterEffect, position_w_, kWaterSound);
        return;
    }
    if (!ownerReplica_)
        world_.Blast(*this, nullptr);
    if (!IsLiveCharge())
        return;
    // The blast has been given by now; a friendly airfield is spared only the effect and the
    // crater.
    if (surface == kAirfieldSurface && world_.FriendlyAirfieldAt(position_w_, ownerSide_))
        return;
    world_.StartEffect(kGroundEffect, position_w_, kGroundSound);
    // A mass of 20 leaves no crater, 60 gives kind 1 and 100 gives kind 2.
    if (Mass() > kCraterSize)
        world_.CreateCrater(position_w_, Mass() < kLargeCraterSize ? 1 : 2, ownerReplica_);
}

void ROCKET::TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const {
    sample.kind = WEAPON_FILM_KIND::ROCKET;
    sample.row = Row();
    sample.column = Column();
    sample.motorBurning = MotorBurning();
    sample.velocity = FilmAxes(Velocity());
    sample.acceleration = FilmAxes(StepAccel());
    sample.bodyValue = GetThrustValue();
}
