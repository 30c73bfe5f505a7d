#include "mission/weapons/weapon_film.h"

#include "base/interfaces.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/rocket.h"
#include "mission/weapons/torpedo.h"
#include "scene/objects/scene_object.h"

WEAPON_FILM::~WEAPON_FILM() = default;

namespace {

std::array<float, 3> Array(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

// Body axes (y up) to world axes (z up).
std::array<float, 3> World(const VECTOR3& body) {
    return {body.x, body.z, body.y};
}

// Forward and up from the model's rows, else the flight direction.
void TakeOrientation(const PROJTILE& weapon, WEAPON_FILM_SAMPLE& sample) {
    sample.forward = Array(weapon.WorldDirection());
    if (const OBJECT* model = weapon.Model()) {
        const auto& m = model->localMatrix.m;
        sample.forward = {m[1][0], m[1][1], m[1][2]};
        sample.up = {m[2][0], m[2][1], m[2][2]};
    }
}

void TakeCylinder(const CYLINDER_WEAPON& weapon, WEAPON_FILM_SAMPLE& sample) {
    sample.row = weapon.Row();
    sample.column = weapon.Column();
    sample.velocity = World(weapon.Body().Velocity());
    sample.bodyValue = weapon.Body().SizeValue();
}

WEAPON_FILM* Film() {
    return GAME::IsInstalled<WEAPON_FILM>() ? &GAME::Use<WEAPON_FILM>() : nullptr;
}

}  // namespace

WEAPON_FILM_SAMPLE WeaponFilmSample(const PROJTILE& weapon) {
    WEAPON_FILM_SAMPLE sample;
    sample.position = Array(weapon.WorldPosition());
    TakeOrientation(weapon, sample);
    if (const auto* bullet = dynamic_cast<const PROJECTILE*>(&weapon)) {
        sample.kind = WEAPON_FILM_KIND::BULLET;
        sample.tracerClass = bullet->TracerClass();
        sample.straight = (bullet->KindFlags() & PROJECTILE::kShotAirBurst) != 0;
        sample.size = bullet->Mass();
        sample.velocity = World(bullet->Velocity());
    } else if (const auto* rocket = dynamic_cast<const ROCKET*>(&weapon)) {
        sample.kind = WEAPON_FILM_KIND::ROCKET;
        sample.row = rocket->Row();
        sample.column = rocket->Column();
        sample.motorBurning = rocket->MotorBurning();
        sample.velocity = World(rocket->Velocity());
        sample.acceleration = World(rocket->StepAccel());
        sample.bodyValue = rocket->GetThrustValue();
    } else if (const auto* bomb = dynamic_cast<const BOMB*>(&weapon)) {
        sample.kind = bomb->IsDropTank() ? WEAPON_FILM_KIND::DROP_TANK : WEAPON_FILM_KIND::BOMB;
        TakeCylinder(*bomb, sample);
    } else if (const auto* torpedo = dynamic_cast<const TORPEDO*>(&weapon)) {
        sample.kind = WEAPON_FILM_KIND::TORPEDO;
        sample.running = torpedo->Running();
        TakeCylinder(*torpedo, sample);
    }
    return sample;
}

void FilmWeaponBirth(PROJTILE& weapon) {
    WEAPON_FILM* film = Film();
    if (film != nullptr && weapon.Filmed())
        weapon.filmSlot = film->WeaponBirth(WeaponFilmSample(weapon));
}

void FilmWeaponDeath(PROJTILE& weapon) {
    WEAPON_FILM* film = Film();
    if (film != nullptr && weapon.filmSlot.Filmed())
        film->WeaponDeath(weapon.filmSlot, WeaponFilmSample(weapon));
    weapon.filmSlot = {};
}

void FilmRocketBurnedOut(PROJTILE& rocket) {
    if (WEAPON_FILM* film = Film(); film != nullptr && rocket.filmSlot.Filmed())
        film->RocketBurnedOut(rocket.filmSlot);
}

void FilmTorpedoRuns(PROJTILE& torpedo) {
    if (WEAPON_FILM* film = Film(); film != nullptr && torpedo.filmSlot.Filmed())
        film->TorpedoRuns(torpedo.filmSlot, WeaponFilmSample(torpedo));
}
