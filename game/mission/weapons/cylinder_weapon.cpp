/*
 * Keeps a weapon's world state in step with its own copy of the flight model's cylinder body, and
 * judges from that body whether the charge would go off. SyncFromBody carries position and axes
 * from the body (y up) to the world (z up) and into the model. RefreshGroundHeight relies on that
 * position, so it needs a sync first to see the current step.
 */
#include "mission/weapons/cylinder_weapon.h"

#include "scene/objects/scene_object.h"

namespace {

constexpr float kRefreshHeight = 200.0f;
constexpr int kRefreshSteps = 5;

VECTOR3 ToWorld(const VECTOR3& body) {
    return VECTOR3{body.x, body.z, body.y};
}

}  // namespace

bool IsLiveCylinderCharge(const PHYS_CYLINDER_BODY& body) {
    const std::int32_t flags = body.KindFlags();
    if ((flags & 1) == 0 || body.Charge() <= 0.0f)
        return false;
    const int steps = body.StepCount();
    // With a detonation step of 100 the charge is dead at step 99 and live at 100; zero or less
    // means no delay.
    if (body.DetonationStep() > 0 && steps < body.DetonationStep())
        return false;
    // Flags of 17 (bits 16 and 1) with 50 arming steps are live from step 51. The rule for bit 32
    // compares arming with the detonation step instead of the steps flown.
    return flags < 17 || ((flags & 16) != 0 && body.ArmingSteps() < steps) ||
           ((flags & 32) != 0 && body.ArmingSteps() < body.DetonationStep() && body.ArmingByte() > 0);
}

// Works on a clone, so stepping this weapon leaves the prepared body as it was.
CYLINDER_WEAPON::CYLINDER_WEAPON(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared,
                                 PROJTILE_OWNER* owner, OBJECT* model, int shooterType, int row, int column,
                                 float groundHeight, int surfaceType)
    : PROJTILE(world, model != nullptr ? model : new OBJECT(), owner, shooterType, 0),
      body_(prepared.Clone()),
      row_(row & 0xFF),
      column_(column & 0xFF),
      groundHeight_(groundHeight),
      surfaceType_(surfaceType) {
    TakeOwnerState();
    SyncFromBody();
}

void CYLINDER_WEAPON::SyncFromBody() {
    position_w_ = ToWorld(body_->Position());
    direction_w_ = ToWorld(body_->Direction());
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    const VECTOR3 up = ToWorld(body_->Up());
    const VECTOR3& f = direction_w_;
    // Forward cross up: forward (0, 1, 0) and up (0, 0, 1) give side (1, 0, 0).
    const VECTOR3 side{f.y * up.z - f.z * up.y, f.z * up.x - f.x * up.z, f.x * up.y - f.y * up.x};
    const VECTOR3 rows[4] = {side, f, up, position_w_};
    for (int r = 0; r < 4; ++r) {
        model->localMatrix.m[r][0] = rows[r].x;
        model->localMatrix.m[r][1] = rows[r].y;
        model->localMatrix.m[r][2] = rows[r].z;
    }
}

void CYLINDER_WEAPON::RefreshGroundHeight() {
    // Over ground at 300 the height is read on every call below 500, but higher up only at step
    // counts divisible by five, which saves terrain lookups.
    if (groundHeight_ + kRefreshHeight > position_w_.z || body_->StepCount() % kRefreshSteps == 0)
        groundHeight_ = world_.GroundHeight(position_w_.x, position_w_.y);
}

void CYLINDER_WEAPON::TakeCylinderFilmValues(WEAPON_FILM_SAMPLE& sample) const {
    sample.row = Row();
    sample.column = Column();
    sample.velocity = FilmAxes(Body().Velocity());
    sample.bodyValue = Body().SizeValue();
}
