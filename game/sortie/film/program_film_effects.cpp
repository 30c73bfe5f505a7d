#include "sortie/film/program_film_effects.h"

#include "planes/core/plane.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/film/program_film_world.h"
#include "world/terrain_world/ground_object.h"

namespace SORTIE {

bool PROGRAM_FILM_EFFECTS::HitTarget(INTERFACE_OBJECT& object, FILM::HIT_SAMPLE& hit) {
    if (const auto* plane = dynamic_cast<const PLANES::PLANE*>(&object)) {
        const PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
        if (recorder == nullptr)
            return false;
        hit.target = FILM::HIT_TARGET::PLANE;
        hit.number = IsPlayersPlane(*plane) ? recorder->PlayerNumber() : recorder->Objects().NumberOf(plane);
        return hit.number >= 0;
    }
    if (const auto* ground = dynamic_cast<const TERRAIN_WORLD::TRN_OBJECT*>(&object)) {
        hit.target = FILM::HIT_TARGET::GROUND_OBJECT;
        hit.number = ground->Number();
        return true;
    }
    return false;
}

}  // namespace SORTIE
