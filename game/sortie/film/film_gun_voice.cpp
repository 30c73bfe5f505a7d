/*
 * Gives a film gun a sound source owned by this object, whose origin is moved along with the
 * muzzle; Stop deletes the sources by their owner.
 */
#include "sortie/film/film_gun_voice.h"

#include "core/base/debug_log.h"

namespace SORTIE {

bool FILM_GUN_VOICE::Start(int sound, const FILM::VEC3& at) {
    // The origin must be set before the source is created, so that it does not start at an old
    // place.
    Move(at);
    if (GAME::SOUND::CreateSource(this, sound, sound, GAME::SOUND::SOURCE_DYNAMIC, 0, nullptr) != 1)
        return false;
    DebugLogPrintf(nullptr, "Film gun sound %i at (%.1f, %.1f, %.1f)\n", sound, static_cast<double>(at[0]),
                   static_cast<double>(at[1]), static_cast<double>(at[2]));
    return true;
}

void FILM_GUN_VOICE::Move(const FILM::VEC3& at) {
    origin = VECTOR3{at[0], at[1], at[2]};
}

void FILM_GUN_VOICE::Stop() {
    GAME::SOUND::DeleteObjectSources(this);
}

}  // namespace SORTIE
