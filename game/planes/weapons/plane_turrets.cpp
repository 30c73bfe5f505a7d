// The turrets of the plane model: each turret description of the type names
// the part its gun's elevation turns, the ring its azimuth turns (none for
// a one-part turret, which turns in both) and its first barrel's muzzle id.
// At the attach the fire hangs switched off under every barrel's muzzle; a
// near frame shows it while the gun fires and turns the parts from the
// gun's rest direction to its aim: the elevation about the axis across the
// rest direction, so that a gun resting astern rises as one resting ahead
// does. A crashed plane and a dead pilot show no fire.

#include <cmath>

#include "planes/drawing/hung_models.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_kept_models.h"
#include "scene/objects/scene_object.h"

namespace PLANES {
namespace {

constexpr std::uint32_t kPilotDead = 0x01;
constexpr float kPi = 3.14159265f;

// An angle reduced to -pi .. pi; one that is not a finite number is 0.
float TurretAngle(float angle) {
    if (!std::isfinite(angle))
        return 0.0f;
    angle = std::remainder(angle, 2.0f * kPi);
    return std::isfinite(angle) ? angle : 0.0f;
}

// The axis a gun resting along the direction rises about by a positive
// angle: across its horizontal direction, to its right (x for a gun resting
// ahead, -x for one resting astern); x for a gun resting straight up.
VECTOR3 PitchAxis(const float rest[3]) {
    const float h = std::sqrt(rest[0] * rest[0] + rest[1] * rest[1]);
    if (!(h > 1e-6f) || (rest[0] == 0.0f && rest[1] > 0.0f))
        return {1.0f, 0.0f, 0.0f};
    return {rest[1] / h, -rest[0] / h, 0.0f};
}

void Place(OBJECT& node, const MATRIX4& rotation) {
    MATRIX4 m = rotation;
    for (int k = 0; k < 4; ++k) m.m[3][k] = node.localMatrix.m[3][k];
    node.SetLocalMatrix(m);
}

}  // namespace

const PLANE_DRAW_CNTRL::NODES& PLANE_DRAW_CNTRL::TurretFire(int turret) const {
    static const NODES none;
    return turret >= 0 && turret < turretCount_ ? turrets_[turret].fire : none;
}

const PLN_3D_TURRET_DESCR* PLANE_DRAW_CNTRL::FindTurret(int gunNumber) const {
    if (gunNumber == 0)
        return nullptr;
    if (lastFound_ >= 0 && lastFound_ < turretCount_ && turrets_[lastFound_].gunNumber == gunNumber)
        return &turrets_[lastFound_];
    for (int t = 0; t < turretCount_; ++t)
        if (turrets_[t].gunNumber == gunNumber) {
            lastFound_ = t;
            return &turrets_[t];
        }
    return nullptr;
}

void PLANE_DRAW_CNTRL::AttachTurrets(const PLANE_DRAW_SETUP& setup) {
    for (PLN_3D_TURRET_DESCR& turret : turrets_) turret = PLN_3D_TURRET_DESCR();
    lastFound_ = -1;
    turretCount_ = Clamped(setup.turretCount, PLANE_DRAW_SETUP::kTurrets);
    PLANE_KEPT_MODELS* kept = PlaneKeptModels();
    const bool animate = setup.worldLoaded && !setup.armingPreview;
    for (int t = 0; t < turretCount_; ++t) {
        const PLANE_DRAW_TURRET& d = setup.turrets[t];
        if (d.gunNumber == 0 || d.elevatingId == 0 || d.muzzleId == 0)
            continue;
        PLN_3D_TURRET_DESCR& turret = turrets_[t];
        turret.gunNumber = d.gunNumber;
        turret.barrels = d.barrels;
        turret.elevating = Nodes(d.elevatingId);
        if (d.traversingId != 0) {
            turret.traversing = Nodes(d.traversingId);
            turret.twoParts = true;
        }
        for (int k = 0; k < 3; ++k) turret.rest[k] = turret.lastAim[k] = d.rest[k];
        const OBJECT* model = kept != nullptr ? kept->FireModel(FireSize(d.calibre)) : nullptr;
        for (int k = 0; k < d.barrels; ++k) {
            int id = d.muzzleId + k;
            if (id >= 170 && id <= 172)
                id += 3;
            for (OBJECT* muzzle : Nodes(id))
                if (OBJECT* fire = FireUnder(*muzzle, model, rootScale_, animate, t * 0.15, true)) {
                    fire->SetHiddenBy(true, this);
                    turret.fire.Add(fire);
                }
        }
    }
}

void PLANE_DRAW_CNTRL::AimTurrets(const PLANE_DRAW_STATE& s) {
    const bool down = s.flightState >= 3 || (s.stateFlags & kPilotDead) != 0;
    for (int t = 0; t < turretCount_; ++t) {
        PLN_3D_TURRET_DESCR& turret = turrets_[t];
        if (down) {
            ShowNodes(turret.fire.begin(), turret.fire.Count(), false, this);
            turret.fireShown = false;
            continue;
        }
        const bool firing = (s.turretsFiring & (1u << t)) != 0;
        if (firing != turret.fireShown) {
            turret.fireShown = firing;
            ShowNodes(turret.fire.begin(), turret.fire.Count(), firing, this);
        }
        if (turret.gunNumber != 0)
            AimTurret(turret, s.turretAim[t]);
    }
}

void AimTurret(PLN_3D_TURRET_DESCR& turret, const float d[3]) {
    if (d[0] == turret.lastAim[0] && d[1] == turret.lastAim[1] && d[2] == turret.lastAim[2])
        return;
    for (int k = 0; k < 3; ++k) turret.lastAim[k] = d[k];
    const float* rest = turret.rest;
    const float e = TurretAngle(std::asin(d[2]) - std::asin(rest[2]));
    const float a = TurretAngle(std::atan2(rest[0], rest[1]) - std::atan2(d[0], d[1]));
    const VECTOR3 pitch = PitchAxis(rest);
    if (turret.twoParts) {
        for (OBJECT* node : turret.elevating) {
            if (pitch.x == 1.0f) {
                TurnNode(*node, 0, e);
            } else {
                MATRIX4 elevation;
                elevation.SetRotation(pitch, e);
                Place(*node, elevation);
            }
        }
        for (OBJECT* node : turret.traversing) TurnNode(*node, 2, a);
        return;
    }
    // One part: the azimuth, then the elevation about the turned pitch axis.
    MATRIX4 azimuth, elevation, both;
    azimuth.SetRotationZ(a);
    const VECTOR3 turned{pitch.x * azimuth.m[0][0] + pitch.y * azimuth.m[1][0],
                         pitch.x * azimuth.m[0][1] + pitch.y * azimuth.m[1][1],
                         pitch.x * azimuth.m[0][2] + pitch.y * azimuth.m[1][2]};
    elevation.SetRotation(turned, e);
    MatrixMultiply(both, azimuth, elevation);
    for (OBJECT* node : turret.elevating) Place(*node, both);
}

OBJECT_CONTROLLER* PLANE_DRAW_CNTRL::Clone() const {
    auto* copy = new PLANE_DRAW_CNTRL(*this);
    copy->attached = 0;
    copy->model_ = nullptr;
    return copy;
}

}  // namespace PLANES
