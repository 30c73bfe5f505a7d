#pragma once

// The colour the ships' wakes are tinted with: the sky's lower cloud colour
// of the hour (0xRRGGBB), which the shell hands to the effects' wakes.

#include <cstdint>

namespace AI {

std::uint32_t SkyWakeTint();

}  // namespace AI
