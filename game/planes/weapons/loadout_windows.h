#pragma once

// The game definition's rolling ordnance applied to a requested loadout:
// every class of rockets, bombs or torpedoes whose window is closed for the
// type's country of that kind leaves the requested words of all three
// groups.

#include <cstdint>

struct GAME_DEF_RULES;

namespace PLANES {

// words[g] = {rack word, bay word} of group g; countries in the slots'
// kind order (bombs, rockets, drop-tank key, torpedoes); now in calendar
// seconds. A class is looked at when any of the three groups asks for it.
void ClearClosedOrdnance(const GAME_DEF_RULES& rules, std::uint32_t now, const int countries[4],
                         std::uint32_t words[3][2]);

}  // namespace PLANES
