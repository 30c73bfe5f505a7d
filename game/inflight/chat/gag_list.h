#pragma once

// The gag list "quiet.txt" as the chat page writes it: a player's name comes
// from the network, so its control characters (CR and LF among them) are
// removed and it is cut to its 31-character field before it becomes a line,
// and a name cannot add lines of its own. The list itself is the program's,
// handed over by the shell (none: nothing written).

#include <string>

namespace GAME {
class TEXT_LINES_FILE;
}

namespace UI {

std::string GagListName(const std::string& name);

using GAG_LIST_SOURCE = GAME::TEXT_LINES_FILE* (*)();
void SetGagListSource(GAG_LIST_SOURCE source);
// Adds (gagged) or removes the player's name; false without a list.
bool WriteGagList(const std::string& name, bool gagged);

}  // namespace UI
