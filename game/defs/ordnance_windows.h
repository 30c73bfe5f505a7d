#pragma once

// The game definition's rolling ordnance: for each class of bombs (1..6),
// rockets (1..4) and torpedoes (1..2) and each of the 8 countries, a window
// {start, stop} in hours counted from the moment the definition was read,
// outside which that class may not be carried.

#include <cstdint>

struct GAME_DEF_RULES;

enum class ORDNANCE_KIND { kBomb, kRocket, kTorpedo };

// Whether a window is open `elapsed` seconds after the definition was read:
// a negative start never opens; start < stop closes at the stop hour; a
// start above 0 opens at the start hour; so {0, 0} is always open and
// {2, 1} opens after two hours and stays open.
bool OrdnanceWindowOpen(std::int32_t start, std::int32_t stop, std::uint32_t elapsed);

// Whether the class of the kind, made by the country, may be carried at the
// calendar time `now` (seconds): always while the definition's rolling
// ordnance is off, and for a class or country the tables do not hold.
bool OrdnanceAvailable(const GAME_DEF_RULES& rules, ORDNANCE_KIND kind, int storeClass, int country,
                       std::uint32_t now);
