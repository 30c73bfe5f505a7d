#pragma once

// The sounds the player hears at the listener that the film being recorded
// keeps (record 45), so that its playback plays them at its camera: the
// player's death and the end of a flight.

namespace SORTIE {

// Record 45 of the sound into the film being recorded; nothing while none is.
void RecordFilmSound(int number);
// The sound at the listener, and into the film being recorded.
void PlayFilmedCameraSound(int number);

}  // namespace SORTIE
