/*
 * Reads both sound settings from the game configuration at each call, keeping no copy.
 */
#include "planes/hosts/program_plane_sounds.h"

#include "prefs/game_config.h"

namespace PLANES {

bool PROGRAM_PLANE_SOUND_SETTINGS::StallBuzzer() {
    return GameConfig().stallBuzzer != 0;
}

int PROGRAM_PLANE_SOUND_SETTINGS::EngineVolume() {
    return GameConfig().engineVolume;
}

}  // namespace PLANES
