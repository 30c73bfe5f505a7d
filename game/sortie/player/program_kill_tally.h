#pragma once

// The player's kill tally over the program's planes: a plane that leaves
// the mission is reported by the destruction report's rules, its killer the
// last one who hit it, and a kill the report credits to the player (his
// plane's owner name the killer's, the killer's weapon of the air) is added
// to the running mission's tally.

namespace PLANES {
class PLANE;
}

namespace SORTIE {

// The plane's report of its leaving (codes of the destruction report:
// 1 landed, 2 crash-landed, 5 destroyed, 6 crashed). True when it counted
// as a kill of the player's.
bool TallyPlayersKill(const PLANES::PLANE& plane, int code);

}  // namespace SORTIE
