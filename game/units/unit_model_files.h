#pragma once

// A model file a unit type names by a game text (a muzzle fire, a flash),
// loaded whole: null for no text, for a name outside the game data
// (logged as refused) or a file that does not load (logged); `what` names
// it in the log lines ("Road car flash").

#include <cstdint>

class OBJECT;

namespace AI {

OBJECT* LoadUnitModelText(std::int32_t text, const char* what);

}  // namespace AI
