#include "cockpit/turret_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/view_host.h"
#include "cockpit/view_maths.h"
#include "cockpit/view_state.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"

namespace COCKPIT {
namespace {

constexpr float kTurretPi = 3.14159265f;

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The gunner's eye: on one turret part its world matrix applied to the eye
// offset; on several the mean of their places plus the offset along the
// first one's rows; without parts on the plane's own matrix.
VECTOR3 EyePoint(const PLANES::PLN_3D_TURRET_DESCR* turret, const MATRIX4& plane, const float eye[3]) {
    if (turret == nullptr || turret->elevating.IsEmpty())
        return OffsetAlongRows(plane, eye);
    MATRIX4 first;
    turret->elevating[0]->GetWorldMatrix(first);
    if (turret->elevating.Count() == 1)
        return OffsetAlongRows(first, eye);
    VECTOR3 mean{0.0f, 0.0f, 0.0f};
    for (OBJECT* node : turret->elevating) {
        MATRIX4 world;
        node->GetWorldMatrix(world);
        mean = Add(mean, Row(world, 3));
    }
    mean = Scale(mean, 1.0f / static_cast<float>(turret->elevating.Count()));
    SetRow(first, 3, VECTOR3{0.0f, 0.0f, 0.0f});
    return Add(mean, OffsetAlongRows(first, eye));
}

// The aim as the film keeps it, written when either value moved by more
// than 2.
void RecordAim(const PLANES::PLNGUN& gun) {
    VIEW_FILM* film = Host().Film();
    if (film == nullptr)
        return;
    static int lastFirst = -100, lastSecond = -100;
    int first = 0, second = 0;
    PackTurretAim(gun.sinYaw, gun.cosYaw, gun.sinPitch, first, second);
    if (std::abs(first - lastFirst) <= 2 && std::abs(second - lastSecond) <= 2)
        return;
    lastFirst = first, lastSecond = second;
    film->WriteTurretAim(first, second);
}

// The camera at the gunner's eye looking along the gun's aim d, the plane's
// up keeping the picture level.
void PlaceAlongGun(OBJECT& camera, const VECTOR3& d, const MATRIX4& model,
                   const PLANES::PLN_3D_TURRET_DESCR* turret, const float eye[3]) {
    VECTOR3 side = Cross(d, Row(model, 2));
    const float length = Length(side);
    if (length >= 0.00001f)
        side = Scale(side, 1.0f / length);
    MATRIX4 orientation = MATRIX4::Identity;
    BuildMatrixFromDirectionUp(orientation, d, Cross(d, side));
    SetRow(orientation, 3, EyePoint(turret, model, eye));
    orientation.m[0][3] = orientation.m[1][3] = orientation.m[2][3] = 0.0f;
    orientation.m[3][3] = 1.0f;
    PlaceCamera(camera, orientation);
}

}  // namespace

// The player reads the second value back as the horizontal sine and takes
// its cosine's side from bit 15.
void PackTurretAim(float sinYaw, float cosYaw, float sinPitch, int& first, int& second) {
    first = (cosYaw < 0.0f ? 0x8000 : 0) | (sinPitch < 0.0f ? 0x4000 : 0) |
            static_cast<int>(std::lround(std::min(std::fabs(sinPitch), 1.0f) * 16383.0f));
    second = static_cast<std::int16_t>(static_cast<int>(sinYaw * 32767.0f / kTurretPi));
}

int PlaceTurretCamera(OBJECT& camera, INTERFACE_OBJECT* target) {
    auto* plane = dynamic_cast<PLANES::PLANE*>(target);
    if (plane == nullptr)
        return -1;
    VIEW_STATE& view = View();
    const PLANES::PLANE_GUNNERS& gunners = plane->Gunners();
    const bool known = view.turretIndex >= 0 && view.turretIndex < gunners.Count();
    PLANES::PLNGUN* gun = known ? &gunners.Gun(view.turretIndex) : nullptr;
    if (gun == nullptr || gun->Element().IsDestroyed() || (gun->flags & PLANES::PLNGUN::kDisabled) != 0) {
        view.turretIndex = -1;
        SetViewMode(view.fallbackMode, target, true);
        return 0;
    }
    MATRIX4 model;
    if (!ObjectMatrix(target, model))
        return 0;
    const PLANES::PLANE_DRAW_CNTRL* draw = plane->DrawController();
    PlaceAlongGun(camera, gun->WorldDirection(), model,
                  draw != nullptr ? draw->FindTurret(gun->Element().gunByte) : nullptr, gun->Position().eye);
    RecordAim(*gun);
    return 1;
}

// A film plane's turret placed as a live one's from its turret description
// and the recorded aim; without that turret the pilot's eye view instead.
int PlaceFilmTurretCamera(OBJECT& camera, INTERFACE_OBJECT* target) {
    if (target == nullptr || !Host().FilmPlays())
        return -1;
    FILM_TURRET_VIEW film;
    const FILM_TURRET answer = Host().FilmTurret(*target, View().turretIndex, film);
    if (answer == FILM_TURRET::NO_FILM_PLANE)
        return -1;
    if (answer == FILM_TURRET::NO_TURRET) {
        SetViewMode(VIEW_FULLSCREEN, target, true);
        return 0;
    }
    MATRIX4 model;
    if (!ObjectMatrix(target, model))
        return 0;
    PlaceAlongGun(camera, VECTOR3{film.aim[0], film.aim[1], film.aim[2]}, model, film.turret, film.eye);
    return 1;
}

}  // namespace COCKPIT
