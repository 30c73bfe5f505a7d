/*
 * Turns a weapon into a film sample and passes its events to the film, if one is installed. The
 * slot that the birth call stores in the weapon links the later events to it, so a weapon without
 * a filmed birth sends none of them.
 */
#include "mission/weapons/filmed_weapons.h"

#include <array>

#include "base/interfaces.h"
#include "mission/weapons/projectile.h"
#include "scene/objects/scene_object.h"

namespace {

std::array<float, 3> Array(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

// Forward and up from the model's rows, else the flight direction.
void TakeOrientation(const PROJTILE& weapon, WEAPON_FILM_SAMPLE& sample) {
    // Set first so that a weapon without a model still has a forward; its up then keeps the
    // sample's default.
    sample.forward = Array(weapon.WorldDirection());
    if (const OBJECT* model = weapon.Model()) {
        const auto& m = model->localMatrix.m;
        sample.forward = {m[1][0], m[1][1], m[1][2]};
        sample.up = {m[2][0], m[2][1], m[2][2]};
    }
}

WEAPON_FILM* Film() {
    return GAME::IsInstalled<WEAPON_FILM>() ? &GAME::Use<WEAPON_FILM>() : nullptr;
}

}  // namespace

WEAPON_FILM_SAMPLE WeaponFilmSample(const PROJTILE& weapon) {
    WEAPON_FILM_SAMPLE sample;
    sample.position = Array(weapon.WorldPosition());
    TakeOrientation(weapon, sample);
    // Comes last, so a weapon kind can add to or replace the common values.
    weapon.TakeFilmValues(sample);
    return sample;
}

void FilmWeaponBirth(PROJTILE& weapon) {
    WEAPON_FILM* film = Film();
    if (film != nullptr && weapon.Filmed())
        weapon.filmSlot = film->WeaponBirth(WeaponFilmSample(weapon));
}

void FilmWeaponDeath(PROJTILE& weapon) {
    WEAPON_FILM* film = Film();
    // Asks the slot, not the weapon's Filmed(), because only a birth that was recorded may be
    // closed.
    if (film != nullptr && weapon.filmSlot.Filmed())
        film->WeaponDeath(weapon.filmSlot, WeaponFilmSample(weapon));
    // Emptied even without a film, so a second death or a late motor or torpedo event is not sent.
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
