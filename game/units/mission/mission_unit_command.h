#pragma once

// The console command "mission_unit": its text is a MISSION_UNIT_ORDER
// handed to the program's mission units; a refused one is answered on the
// console with its reason.

namespace AI {

class MISSION_UNITS;

void RegisterMissionUnitCommand(MISSION_UNITS& units);
void UnregisterMissionUnitCommand();

}  // namespace AI
