#include "lobby/lobby_screens.h"

#include "base/interfaces.h"
#include "lobby/chooser/choose_player_dialog.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/state/lobby_state.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_client.h"
#include "prefs/game_config.h"
#include "ui/chat/chat_accumulator.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"

namespace LOBBY {
namespace {

// The dynamic missions list keeps id-mode changes of this camp only.
bool PilotRecordCamp(int* camp) {
    PILOT_RECORDS* records = GAME::Installed<PILOT_RECORDS>();
    const PILOT_CHOICE* pilot = records != nullptr ? records->CurrentPilot() : nullptr;
    if (pilot == nullptr)
        return false;
    *camp = pilot->side;
    return true;
}

// The camp of the player's own chat lines, 0 without a pilot.
int CurrentPilotCamp() {
    int camp = 0;
    PilotRecordCamp(&camp);
    return camp;
}

}  // namespace

PROGRAM_LOBBY_SCREENS::PROGRAM_LOBBY_SCREENS() {
    UI::ChatMessages().SetOwnCamp(&CurrentPilotCamp);
    UI::DYNAMIC_MISSIONS::SetPilotCamp(&PilotRecordCamp);
}

void PROGRAM_LOBBY_SCREENS::OpenChoosePilot() {
    new UI::CHOOSE_PLAYER_DIALOG(1);
}

void PROGRAM_LOBBY_SCREENS::OpenLobby(int tab) {
    MakeLobbyState();
    // The Arenas tab when asked for, or when the player made it the lobby's first.
    const bool arenas = tab == 1 || GameConfig().arenaListSetting != 0;
    UI::OpenLobbyTab(arenas ? UI::LOBBY_TAB::Arenas : UI::LOBBY_TAB::News);
}

void PROGRAM_LOBBY_SCREENS::OpenLobbyFilmsTab() {
    MakeLobbyState();
    UI::OpenLobbyTab(UI::LOBBY_TAB::Films);
}

void PROGRAM_LOBBY_SCREENS::MakeLobbyState() {
    UI::CreateLobbyInitPars();
    if (NET::VNET* client = NET::VNET::Instance())
        client->SendCode(203);
}

void PROGRAM_LOBBY_SCREENS::RestoreLobbyAfterVideoRestart() {}

void PROGRAM_LOBBY_SCREENS::ReleaseLobbyState() {
    if (UI::LOBBY_DIALOGS_INIT_PARS* state = UI::LobbyInitPars())
        state->squadrons.PrepareForArena();
    UI::DestroyLobbyInitPars();
}

void PROGRAM_LOBBY_SCREENS::DestroyLobbyState() {
    UI::DestroyLobbyInitPars();
}

void PROGRAM_LOBBY_SCREENS::RequestArenaList() {
    UI::ScreenSession().arenaListRequestPending = 1;
}

}  // namespace LOBBY
