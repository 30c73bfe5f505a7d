#pragma once

// The planes' sounds in the program: the audio preferences they read (the
// stall buzzer and the engine volume of the game configuration).

#include "planes/drawing/plane_sounds.h"

namespace PLANES {

class PROGRAM_PLANE_SOUND_SETTINGS : public PLANES::PLANE_SOUND_SETTINGS {
public:
    bool StallBuzzer() override;
    int EngineVolume() override;
};

}  // namespace PLANES
