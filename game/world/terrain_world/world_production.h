#pragma once

// The production of a fully loaded terrain world where the game keeps the
// world itself: the terrain's production files ("Table.prs", "Table.prp",
// "Table.pup" in its folder), a member for every ground object whose type
// has a production number and a production record for every scene.

#include <string>

namespace TERRAIN_WORLD {

struct WORLD_TABLES;

void MakeWorldProduction(WORLD_TABLES& t, unsigned now);
void FreeWorldProduction();
// The camps' storage and unit totals and their unit producers for the
// debug log (empty without production).
std::string ProductionTotalsText();

}  // namespace TERRAIN_WORLD
