#pragma once

// The wind models a game definition may name ("WindName"). The weather makes
// each model by one of these names; a definition read from a file, a server
// or a film is checked against them before anything flies in its wind.

#include <array>

namespace GAME {

inline constexpr std::array<const char*, 3> kWindModelNames = {"Constant", "RotateConstant", "Rotate"};

// Whether the text names a wind model, without regard to case.
bool IsWindModelName(const char* name);

}  // namespace GAME
