#pragma once

// The headquarters' program-wide state, outliving its pages: the airfield
// the flight starts from, the plane types offered to the player's camp with
// the counts the server reported in use, the type to keep as current when
// the list is rebuilt, the count by which plane limits grow, the camps'
// lock times and whether the current arena may be flown in.

#include <array>
#include <cstdint>

#include "core/containers/array.h"
#include "net/client/arena_events.h"

namespace UI {

using PLANE_ID_LIMIT = NET::PLANE_ID_LIMIT;

// -1: none.
int& SelectedAirfieldId();
void SetSelectedAirfield(int id);
// In plane-list order; the type is the plane's list index, as the pilot
// record and the game definition name types.
CORE::ARRAY<PLANE_ID_LIMIT>& AvailablePlanes();
int& PreferredPlaneType();
int& PlaneLimitScale();
// Calendar seconds per camp 0..4.
std::array<std::uint32_t, 5>& CampLockTimes();
// The chat settings the pages share: the filter flags (1 all, 2 team,
// 4 squadron) and the reception range in world units.
int& ChatFilterFlags();
float& ChatRange();
// While set, the arena's map views of a connected game ask the server for
// object states; the arena frame's BACK clears it.
int& MapObjectStateRequest();
// 1 while the current arena is enabled (always offline).
int ArenaEnabled();
// Back to the start values (tests, leaving the game).
void ResetHqGlobals();

}  // namespace UI
