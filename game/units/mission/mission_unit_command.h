#pragma once

// The console command "mission_unit": its text is a MISSION_UNIT_ORDER
// handed to the program's mission units; a refused one is answered on the
// console with its reason. "mission_unit_sink <name>" dooms the first afloat
// unit of that name (a ship) and starts its sinking at once, for scenarios
// that show a sinking; an unknown name is answered on the console.

namespace AI {

class MISSION_UNITS;

void RegisterMissionUnitCommand(MISSION_UNITS& units);
void UnregisterMissionUnitCommand();

}  // namespace AI
