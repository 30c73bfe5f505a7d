/*
 * Makes and frees the lobby state around the tab frame, and translates between lobby dialogs and
 * the numbers that a video restart remembers. Each way of opening a tab from outside makes a new
 * state first; going into an arena and plain destruction are two separate ways of ending it. The
 * constructor also gives the chat lines and the dynamic missions their means of finding the
 * current pilot's camp.
 */
#include "lobby/lobby_screens.h"

#include <typeinfo>
#include "base/interfaces.h"
#include "core/base/debug_output.h"
#include "lobby/chooser/choose_player_dialog.h"
#include "lobby/frame/lobby_dialog.h"
#include "lobby/frame/pref_lb_dialog.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/lists/arena_dialog.h"
#include "lobby/lists/films_dialog.h"
#include "lobby/news/news_dialog.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "lobby/state/lobby_state.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "preferences/video_restart.h"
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
    // On false the caller's camp is left untouched; CurrentPilotCamp counts on this to keep its 0.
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
    // The functions are handed over, not their results, so each call reads the pilot chosen at
    // that moment.
    UI::ChatMessages().SetOwnCamp(&CurrentPilotCamp);
    UI::DYNAMIC_MISSIONS::SetPilotCamp(&PilotRecordCamp);
}

void PROGRAM_LOBBY_SCREENS::OpenChoosePilot() {
    new UI::CHOOSE_PLAYER_DIALOG(1);
}

void PROGRAM_LOBBY_SCREENS::OpenLobby(int tab) {
    // The state comes before the tab, so a tab that reads it while being built finds the new one.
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
    if (NET::VNET* client = NET::VNET::Instance()) {
        client->SendCode(NET::GAME_MESSAGE::kLobbyPlayers);
        // A new state holds no arenas: the Arenas tab asks the server again,
        // also when the lobby was left by a ban rather than its back button.
        UI::ScreenSession().arenaListRequestPending = 1;
    }
}

UI::DIALOG* PROGRAM_LOBBY_SCREENS::OpenPreferences() {
    return new UI::PREF_LB_DIALOG();
}

int PROGRAM_LOBBY_SCREENS::VideoRestartTypeOf(const UI::DIALOG& dialog) {
    // typeid of the reference gives the dialog's real class and is compared exactly: a NEWS_DIALOG
    // gives 1, while a class derived from NEWS_DIALOG would give 6, the value for no lobby tab.
    const std::type_info& type = typeid(dialog);
    const std::type_info* tabs[] = {&typeid(UI::PREF_LB_DIALOG), &typeid(UI::NEWS_DIALOG),
                                    &typeid(UI::LOBBY_DIALOG),   &typeid(UI::SQUADRONS_DIALOG),
                                    &typeid(UI::ARENA_DIALOG),   &typeid(UI::FILMS_DIALOG)};
    for (int i = 0; i < 6; ++i)
        if (type == *tabs[i])
            return i;
    return 6;
}

void PROGRAM_LOBBY_SCREENS::RestoreLobbyAfterVideoRestart() {
    const int type = UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY).restartType;
    // Must stay in the order of the list in VideoRestartTypeOf, whose result is the index here: an
    // ARENA_DIALOG is 4 there, and entry 4 here is the Arenas tab.
    const UI::LOBBY_TAB tabs[] = {UI::LOBBY_TAB::Preferences, UI::LOBBY_TAB::News,   UI::LOBBY_TAB::Lobby,
                                  UI::LOBBY_TAB::Squadrons,   UI::LOBBY_TAB::Arenas, UI::LOBBY_TAB::Films};
    switch (type) {
        // Types 6 to 8 open no tab; they only set the exit code, and not in sequence: 6 gives 0, 7
        // gives 2 and 8 gives 1.
        case 6:
            UI::ScreenSession().screenExitCode = 0;
            return;
        case 7:
            UI::ScreenSession().screenExitCode = 2;
            return;
        case 8:
            UI::ScreenSession().screenExitCode = 1;
            return;
        default:
            // Keeps the index inside the table: -1 or 9 is traced and falls back to Preferences.
            if (type < 0 || type > 5) {
                CORE::DebugTrace("APPLY_VIDEO_SETTINGS_DIALOG_:: strange restart type : %d", type);
                UI::OpenLobbyTab(UI::LOBBY_TAB::Preferences);
                return;
            }
            UI::OpenLobbyTab(tabs[type]);
    }
}

void PROGRAM_LOBBY_SCREENS::ReleaseLobbyState() {
    // Has to run before the state is destroyed, because the squadrons it prepares are part of that
    // state. DestroyLobbyState leaves this step out.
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
