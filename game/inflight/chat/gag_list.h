#pragma once

// The gag list "quiet.txt" as the in-flight chat page writes it: a player's
// name comes from the network, so it is written as the list keeps names
// (`GAME::QuietName`: no control characters, cut to its 31-character field)
// and cannot add lines of its own. The list is the program's
// (`GAME::QuietList`; none: nothing written).

#include <string>

namespace UI {

std::string GagListName(const std::string& name);
// Adds (gagged) or removes the player's name; false without a list.
bool WriteGagList(const std::string& name, bool gagged);

}  // namespace UI
