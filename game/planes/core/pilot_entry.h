#pragma once

// A plane set up from the pilot's entry for its type, as the plane-arming
// screen left it: the chosen store words (the racks built from them), the
// cargo kind, the fuel (under limited fuel, within a tenth of the capacity
// and the capacity), the gun convergences of the groups the type sets and
// the bomb delay (a delay above 0 marks every bomb word's delay-fuse bit).
// The pilot record's bomb release settings follow: the salvo size, the
// interval (seconds to 20 ms steps) and the record's bomb delay.

class GAME_DEF;
struct PILOT_FILE;
struct PILOT_FILE_ENTRY;

namespace PLANES {

class PLANE;

void ApplyPilotEntry(PLANE& plane, const PILOT_FILE_ENTRY& entry, const GAME_DEF* definition);
void ApplyPilotReleaseSettings(PLANE& plane, const PILOT_FILE& pilot);

}  // namespace PLANES
