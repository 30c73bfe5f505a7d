#pragma once

// The current mission's "Loadout" word given to a plane of the arming page:
// "rockets", "bombs" or "torpedo" (case ignored) arm a newly built plane
// with the type's standard load of that kind; any non-empty word then
// makes the plane's own state the type's stored entry, so the flight starts
// with it; an empty word leaves the stored entries alone.

struct PILOT_FILE;

namespace CORE {
class STRING;
}
namespace PLANES {
class PLANE;
struct PLANE_TYPE_LOADOUT;
}  // namespace PLANES

namespace HQ {

// The preset kind a loadout word names: 1 rockets, 4 bombs, 5 torpedo; 0 otherwise.
int LoadoutPresetKind(const CORE::STRING& loadout);

// The word applied to the plane of the type (its list index) just built;
// the entry stored in the pilot's file (weight option 2 for a heavy type).
// True when an entry was stored.
bool ApplyMissionLoadout(const CORE::STRING& loadout, PLANES::PLANE& plane, int type,
                         const PLANES::PLANE_TYPE_LOADOUT& fields, PILOT_FILE* pilot);

}  // namespace HQ
