/*
 * Answers the film effects' questions from the live program. Objects arrive as plain interface
 * objects, and their run-time type decides what happens: planes can own sounds and be hit, terrain
 * objects can only be hit, and others are refused. No state is kept here; film numbers for planes
 * come from the recorder now recording.
 */
#include "sortie/film/program_film_effects.h"

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "planes/core/plane.h"
#include "planes/drawing/plane_sounds.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/film/program_film_world.h"
#include "sound/sound_sources.h"
#include "world/terrain_world/ground_object.h"

namespace SORTIE {

namespace {

// The pointer form of the cast gives null for an object that is not a plane, where a reference
// cast would throw; callers test for it.
PLANES::PLANE* PlaneOf(INTERFACE_OBJECT& object) {
    return dynamic_cast<PLANES::PLANE*>(&object);
}

}  // namespace

void PROGRAM_FILM_EFFECTS::PlayStaticSound(int number, const VECTOR3& point) {
    GAME::SOUND::CreateStaticSource(point, number);
}

// The volume is the source's kind (128: a moving source at the offset
// point), as the plane's other one-off sounds start.
void PROGRAM_FILM_EFFECTS::PlayOwnerSound(INTERFACE_OBJECT& object, int number, const VECTOR3& point,
                                          int volume) {
    PLANES::PLANE* plane = PlaneOf(object);
    if (plane == nullptr)
        return;
    plane->Sounds().StartAt(number, volume, point);
    const GAME::SOUND::SOURCE* started = GAME::SOUND::FirstSource();
    // The log line is written only if the first source in the list belongs to this plane and
    // carries this number, so a sound that did not start there is not reported.
    if (started != nullptr && started->owner == &plane->Sounds() && started->tag == number)
        DebugLogPrintf(nullptr, "Hit sound %i started on %s\n", number, plane->GetName());
}

bool PROGRAM_FILM_EFFECTS::HasSoundOwner(INTERFACE_OBJECT& object) {
    return PlaneOf(object) != nullptr;
}

// The hit sounds draw from the program's shared table generator, as the
// projectiles' impact sounds do.
int PROGRAM_FILM_EFFECTS::RandomValue() {
    // Clearing the top bit keeps the result from being negative: 0xFFFFFFFF becomes 0x7FFFFFFF.
    return static_cast<int>(GAME::TABLE_RANDOM::Next() & 0x7FFFFFFFu);
}

bool PROGRAM_FILM_EFFECTS::IsPlayerPlane(INTERFACE_OBJECT& object) {
    const PLANES::PLANE* plane = PlaneOf(object);
    return plane != nullptr && IsPlayersPlane(*plane);
}

bool PROGRAM_FILM_EFFECTS::OutsideView() {
    const int mode = COCKPIT::View().mode;
    return mode == COCKPIT::VIEW_FULLSCREEN || mode == COCKPIT::VIEW_EXTERNAL_GROUND;
}

bool PROGRAM_FILM_EFFECTS::CockpitView() {
    return COCKPIT::View().mode == COCKPIT::VIEW_COCKPIT;
}

OBJECT* PROGRAM_FILM_EFFECTS::CockpitModel() {
    COCKPIT::VIEW_HOST* host = GAME::Installed<COCKPIT::VIEW_HOST>();
    return host != nullptr ? host->CockpitModel() : nullptr;
}

bool PROGRAM_FILM_EFFECTS::HitTarget(INTERFACE_OBJECT& object, FILM::HIT_SAMPLE& hit) {
    if (const auto* plane = dynamic_cast<const PLANES::PLANE*>(&object)) {
        const PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
        if (recorder == nullptr)
            return false;
        hit.target = FILM::HIT_TARGET::PLANE;
        // The recorder holds the player's number itself, apart from the other planes in its live
        // objects. It is -1 in a film begun under the canopy, so the hit is then refused, though
        // target and number have already been written.
        hit.number = IsPlayersPlane(*plane) ? recorder->PlayerNumber() : recorder->Objects().NumberOf(plane);
        return hit.number >= 0;
    }
    // A ground object brings its own number, so this branch succeeds even with no recorder
    // recording.
    if (const auto* ground = dynamic_cast<const TERRAIN_WORLD::TRN_OBJECT*>(&object)) {
        hit.target = FILM::HIT_TARGET::GROUND_OBJECT;
        hit.number = ground->Number();
        return true;
    }
    return false;
}

}  // namespace SORTIE
