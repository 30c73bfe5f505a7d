#pragma once

// The game definitions reach the start, transition, world-query and chat-log
// cells through the program's current GAME_DEF (world/defs/game_def.h).

namespace SHELL {

// Fills the game-definition cells that are still empty (tests keep theirs).
void FillGameDefinitionCells();

}  // namespace SHELL
