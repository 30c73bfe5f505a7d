#pragma once

// A plane set up from the pilot's entry for its type, as the plane-arming
// screen left it: the chosen store words (the racks built from them), the
// cargo kind, the fuel (under limited fuel, within a tenth of the capacity
// and the capacity) and the gun convergences of the groups the type sets.

class GAME_DEF;
struct PILOT_FILE_ENTRY;

namespace PLANES {

class PLANE;

void ApplyPilotEntry(PLANE& plane, const PILOT_FILE_ENTRY& entry, const GAME_DEF* definition);

}  // namespace PLANES
