/*
 * Reads the stall buzzer switch and engine volume from the game configuration on each call, so a
 * changed setting shows at the next one.
 */
#include "shell/program_plane_sounds.h"

#include "prefs/game_config.h"

namespace SHELL {

bool PROGRAM_PLANE_SOUND_SETTINGS::StallBuzzer() {
    return GameConfig().stallBuzzer != 0;
}

int PROGRAM_PLANE_SOUND_SETTINGS::EngineVolume() {
    return GameConfig().engineVolume;
}

}  // namespace SHELL
