#pragma once

// Inside the platform layer only: an effect in the engine's units (10000 full
// force, microseconds, hundredths of a degree) as SDL's haptic effect (levels
// of 32767, saturations of 65535, milliseconds).

#include <SDL2/SDL.h>

#include "platform/devices/haptics.h"

namespace platform::sdl {

SDL_HapticEffect ToSdlEffect(const HAPTIC_EFFECT& effect);

}  // namespace platform::sdl
