/*
 * Hands each crater to the recorder set at the moment of the call, and silently drops it when no
 * film is being recorded.
 */
#include "sortie/film/program_crater_film.h"

#include "base/interfaces.h"
#include "film/writer/film_writer.h"
#include "mission/core/mission_runtime.h"

namespace SORTIE {

bool PROGRAM_CRATER_FILM::MissionExists() {
    return GAME::IsInstalled<MISSION_RUNTIME>() && GAME::Use<MISSION_RUNTIME>().Exists();
}

void PROGRAM_CRATER_FILM::WriteCrater(bool made, int kind, const float position[3]) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteCrater(made, kind, position);
}

}  // namespace SORTIE
