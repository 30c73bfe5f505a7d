#pragma once

// The film's effect services in the running program: a hit on the
// player's plane, another plane the film holds or a ground object of the
// loaded world is filmed by its film number.

#include "film/writer/film_effect_services.h"

namespace SORTIE {

class PROGRAM_FILM_EFFECTS : public FILM::FILM_EFFECT_SERVICES {
protected:
    bool HitTarget(INTERFACE_OBJECT& object, FILM::HIT_SAMPLE& hit) override;
};

}  // namespace SORTIE
