#pragma once

// The units' gunners and tasks look their enemies up in the side hostility
// table; when the program has left it empty, the loaded world's side
// relation fills it for the five countries.

namespace AI {

void FillUnitHostilityIfEmpty();

}  // namespace AI
