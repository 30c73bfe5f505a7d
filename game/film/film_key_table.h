#pragma once

// The film player's key table: the command definitions that the film key
// layout binds (each command handed to the film player), and the key
// definitions the layout screens and the help window show, in the lobby's
// groups.

#include "controls/key_def.h"
#include "screen2d/keys/keyboard.h"

namespace FILM {

// Ended by an id of -1.
const GAME::KEY_COMMAND* FilmKeyCommands();
// Whether a key holds one of the analogue commands 480-485 down now; the
// playback runs them once a frame while held.
bool FilmAnalogueHeld(int command);
GAME::KEY_DEF* FilmKeyDefs();
inline constexpr GAME::KEY_GROUP_LIST kFilmKeyGroups = GAME::kLobbyKeyGroups;

}  // namespace FILM
