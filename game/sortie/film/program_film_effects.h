#pragma once

// The effect services of the running program: a hit on the player's
// plane, another plane the film holds or a ground object of the loaded
// world is filmed by its film number; hit sounds play as static sounds at
// their point or on a plane's own sounds (planes are the only sound owners
// a hit finds); the random value is the shared table generator's next
// value (its low 31 bits); the view answers come from the view
// state (outside views are modes 1 and 8, the cockpit view mode 2) and
// the view host's cockpit model.

#include "film/writer/film_effect_services.h"

namespace SORTIE {

class PROGRAM_FILM_EFFECTS : public FILM::FILM_EFFECT_SERVICES {
public:
    void PlayStaticSound(int number, const VECTOR3& point) override;
    void PlayOwnerSound(INTERFACE_OBJECT& object, int number, const VECTOR3& point, int volume) override;
    bool HasSoundOwner(INTERFACE_OBJECT& object) override;
    int RandomValue() override;
    bool IsPlayerPlane(INTERFACE_OBJECT& object) override;
    bool OutsideView() override;
    bool CockpitView() override;
    OBJECT* CockpitModel() override;

protected:
    bool HitTarget(INTERFACE_OBJECT& object, FILM::HIT_SAMPLE& hit) override;
};

}  // namespace SORTIE
