#pragma once

// Shared inside the platform layer only: the SDL joysticks bound to the
// service's ports, and the hat conversion in both directions.

#include <SDL2/SDL.h>

namespace platform::sdl {

// The open SDL joystick on the port, null when the port is empty.
SDL_Joystick* JoystickAtPort(int port);

// SDL hat bits <-> hundredths of a degree clockwise from forward (-1 centred).
int PovFromHatBits(Uint8 bits);
Uint8 HatBitsFromPov(int pov);

}  // namespace platform::sdl
