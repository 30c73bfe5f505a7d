#pragma once

// The units' gunners and tasks look their enemies up in the side hostility
// table; when the program has left it empty, the arena's side test (the
// world's side relation and the game definition's alliances) fills it for
// the five countries.

namespace AI {

void FillUnitHostilityIfEmpty();

}  // namespace AI
