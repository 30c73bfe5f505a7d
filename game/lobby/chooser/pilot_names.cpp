/*
 * Cuts pilot names to the shared length limit and puts up the lobby's one-button messages.
 */
#include "lobby/chooser/pilot_names.h"

#include <algorithm>

#include "files/game_texts.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace LOBBY {

// A 40-character name loses its last 9; shorter ones come back unchanged.
std::string CutPilotName(const std::string& name) {
    return name.substr(0, std::min(name.size(), kPilotNameMost));
}

void ShowLobbyMessage(int textNumber) {
    new UI::LOBBY_VARIABLE_DIALOG(GAME::GameText(textNumber), GAME::GameText(1500), "");
}

}  // namespace LOBBY
