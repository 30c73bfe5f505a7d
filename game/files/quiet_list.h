#pragma once

// The player's gag list ("quiet.txt" of the installation folder, one pilot
// name a line): made by the start's initialisation step, kept until the
// shut-down, read when the arena's player records are made and changed by
// the chat pages' GAG button and the in-flight ignore commands.

#include <memory>
#include <string>

#include "files/game_texts.h"

namespace GAME {

// Null before the initialisation and after the shut-down.
std::unique_ptr<TEXT_LINES_FILE>& QuietList();
// A name as the list keeps it: without control characters (line breaks
// among them), so a name the server sent cannot add or cut lines of the file,
// and cut to a pilot name's 31 characters.
std::string QuietName(const char* name);
// Whether the list names the player (false without a list).
bool IsQuiet(const char* name);

}  // namespace GAME
