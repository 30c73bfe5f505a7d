/*
 * Writes a sound's number into the film being recorded, and can also start that sound at the
 * listener first.
 */
#include "sortie/flight/filmed_sounds.h"

#include "film/writer/film_writer.h"
#include "sound/sound_sources.h"

namespace SORTIE {

void RecordFilmSound(int number) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteRec45(number);
}

void PlayFilmedCameraSound(int number) {
    GAME::SOUND::CreateCameraSource(number);
    RecordFilmSound(number);
}

}  // namespace SORTIE
