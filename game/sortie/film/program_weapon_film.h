#pragma once

// The mission's weapons filmed by the film being recorded: each call goes
// to the one film writer while there is one, and a weapon filmed by an
// earlier recording is never written into a later one.

#include "mission/weapons/weapon_film.h"

namespace SORTIE {

class PROGRAM_WEAPON_FILM : public WEAPON_FILM {
public:
    WEAPON_FILM_SLOT WeaponBirth(const WEAPON_FILM_SAMPLE& weapon) override;
    void WeaponDeath(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& weapon) override;
    void RocketBurnedOut(const WEAPON_FILM_SLOT& slot) override;
    void TorpedoRuns(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& torpedo) override;
};

}  // namespace SORTIE
