/*
 * Maps each lobby tab to its class name, its screen and its button, and builds the frame the tabs
 * share. A tab switch creates the new screen, whose constructor passes its own LOBBY_TAB down to
 * the frame so that the matching button is locked. Leaving by the back button drops the lobby's
 * state and resets the session values that the next arena tab reads.
 */
#include "lobby/frame/zak2_dialog.h"

#include "defs/game_def.h"
#include "lobby/frame/lobby_dialog.h"
#include "lobby/frame/pref_lb_dialog.h"
#include "lobby/lists/arena_dialog.h"
#include "lobby/lists/films_dialog.h"
#include "lobby/news/news_dialog.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "prefs/start_options.h"
#include "ui/screen_session.h"

namespace UI {
const char* LobbyTabName(LOBBY_TAB tab) {
    switch (tab) {
        case LOBBY_TAB::News:
            return "NEWS_DIALOG";
        case LOBBY_TAB::Lobby:
            return "LOBBY_CHAT_DIALOG";
        case LOBBY_TAB::Squadrons:
            return "SQUADRONS_DIALOG";
        case LOBBY_TAB::Preferences:
            return "PREF_LB_DIALOG";
        case LOBBY_TAB::Arenas:
            return "ARENA_DIALOG";
        case LOBBY_TAB::Films:
            return "FILMS_DIALOG";
    }
    return "";
}

void OpenLobbyTab(LOBBY_TAB tab) {
    switch (tab) {
        case LOBBY_TAB::News:
            new NEWS_DIALOG();
            return;
        case LOBBY_TAB::Lobby:
            new LOBBY_DIALOG();
            return;
        case LOBBY_TAB::Squadrons:
            new SQUADRONS_DIALOG();
            return;
        case LOBBY_TAB::Preferences:
            new PREF_LB_DIALOG();
            return;
        case LOBBY_TAB::Arenas:
            new ARENA_DIALOG();
            return;
        case LOBBY_TAB::Films:
            new FILMS_DIALOG();
            return;
    }
}

// The own button is locked last, after the layouts are loaded and the offline tabs disabled.
ZAK2_DIALOG::ZAK2_DIALOG(LOBBY_TAB ownTab) : ART_BTN_DIALOG("ZAK2_DIALOG") {
    ScreenSession().screenExitCode = 0;
    LoadFromFile("Zak2_dlg.txt");
    LoadFromFile("Zak3_dlg.txt");
    if (NET::VNET::Instance() == nullptr) {
        lobbyButton.Enable(0);
        squadronsButton.Enable(0);
    }
    TAB_BUTTON& own = TabButton(ownTab);
    own.SetPressed(1, 0, 0);
    own.Enable(0);
}

// The array is indexed by the enum's value, so its order must follow LOBBY_TAB: Preferences is 3
// and picks preferencesButton.
ZAK2_DIALOG::TAB_BUTTON& ZAK2_DIALOG::TabButton(LOBBY_TAB tab) {
    TAB_BUTTON* buttons[] = {&newsButton,        &lobbyButton,  &squadronsButton,
                             &preferencesButton, &arenasButton, &filmsButton};
    return *buttons[static_cast<int>(tab)];
}

// The 0 here leaves the frame open, unlike the 0 of a tab button's click.
int ZAK2_DIALOG::OnEscape() {
    AskToQuit();
    return 0;
}

int ZAK2_DIALOG::TAB_BUTTON::OnClick() {
    OpenLobbyTab(tab_);
    return 0;
}

int ZAK2_DIALOG::ART_LOBBY_BACK_BUTTON::OnClick() {
    StartOptions().quickStart = 0;
    // Makes the next arena tab ask the server for a new list instead of reusing the current
    // selection.
    ScreenSession().arenaListRequestPending = 1;
    ScreenSession().screenExitCode = 2;
    DestroyLobbyInitPars();
    SetCurrentGameDef(nullptr);
    return 0;
}

}  // namespace UI
