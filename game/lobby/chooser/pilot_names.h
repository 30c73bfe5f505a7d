#pragma once

// The chooser's name rules: a typed name trimmed of blanks, every name that
// leaves for a message, a record or the preferences cut to 31 characters.

#include <string>

namespace LOBBY {

constexpr std::size_t kPilotNameMost = 31;

std::string CutPilotName(const std::string& name);
// The message box of the lobby screens with game text n and one OK button.
void ShowLobbyMessage(int textNumber);

}  // namespace LOBBY
