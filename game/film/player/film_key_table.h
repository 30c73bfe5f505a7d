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
// The film key layout (ended by a negative command id): the transport, the
// own view and the viewed object on keys of their own, and every command the
// film shares with the flight on the flight's keys, so the viewer steers the
// film camera and the displays as in flight.
const GAME::KEYBOARD_LAYOUT::KEY_RECORD* FilmDefaultLayout();
// The film player's context handed to the key store (its defaults and key
// definitions), once; the store then keeps the player's film layout.
void HandFilmKeysToStore();
// The store's film layout attached with the film's commands and key
// definitions (the key help pages laid out from them) while no flight keys
// are, and detached again.
void AttachFilmKeys();
void DetachFilmKeys();
inline constexpr GAME::KEY_GROUP_LIST kFilmKeyGroups = GAME::kLobbyKeyGroups;

// The command table and fixed key layout of a film camera type: 4 the help
// window (1014, 1015), 5 the message log view (1016-1023); null for the
// other types. Entering a type suspends the bindings of its layout's keys
// and attaches its table; leaving detaches the table and attaches the
// suspended bindings again.
const GAME::KEY_COMMAND* FilmCameraCommands(int cameraType);
const GAME::KEYBOARD_LAYOUT::KEY_RECORD* FilmCameraLayout(int cameraType);
void EnterFilmCameraKeys(int cameraType);
// The keys the help window turns its pages with (previous, next), as the
// key help shows them.
std::uint32_t FilmHelpPageKeys(bool next);
void LeaveFilmCameraKeys(int cameraType);

}  // namespace FILM
