#pragma once

// The firing sound of one gun of a played film: a sound owner standing at
// the gun's muzzle, its source started when the gun fires, following the
// muzzle while the fire runs out and deleted when the gun stops.

#include "film/replay/film_gun.h"
#include "sound/sound_sources.h"

namespace SORTIE {

class FILM_GUN_VOICE : public GAME::SOUND::OBJECT_OWN_ORG {
public:
    // True when the sound started at the point (none without sound, while
    // muted, or for a number the sound table lacks).
    bool Start(int sound, const FILM::VEC3& at);
    void Move(const FILM::VEC3& at);
    void Stop();
};

}  // namespace SORTIE
