#pragma once

// The lobby's state, UI::LOBBY_DIALOGS_INIT_PARS: while the player is in the
// lobby it takes in the network's lobby events (and the new-arena screens'
// made arena), keeps the arenas, players, chat lines and squadrons, and
// relays each change to the open tab as a UI::EVENT_LOBBY_* event
// (ui/lobby_events.h). LobbyInitPars() is the one instance, null outside
// the lobby.

#include "base/events/receivers.h"
#include "lobby/state/lobby_arenas.h"
#include "lobby/state/lobby_messages.h"
#include "lobby/state/lobby_squadrons.h"
#include "net/client/arena_events.h"
#include "ui/lobby_events.h"

namespace UI {

class LOBBY_DIALOGS_INIT_PARS : public GAME::RECEIVER<NET::EVENT_NEW_GAME_DEF>,
                                public GAME::RECEIVER<NET::EVENT_ADD_GAMES>,
                                public GAME::RECEIVER<EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>,
                                public GAME::RECEIVER<NET::EVENT_ADD_ONE_GAME>,
                                public GAME::RECEIVER<NET::EVENT_DELETE_ONE_GAME>,
                                public GAME::RECEIVER<NET::EVENT_LOBBY_PLAYERS>,
                                public GAME::RECEIVER<NET::EVENT_CHANGE_LOBBY_PLAYER>,
                                public GAME::RECEIVER<NET::EVENT_LOBBY_CHAT_MESSAGE>,
                                public GAME::RECEIVER<NET::EVENT_TAKE_SQUADRONS>,
                                public GAME::RECEIVER<NET::EVENT_CHANGE_DISABLE_GAME> {
public:
    // Offline: the sample players and lines, and the arenas of the
    // definition files of folder (null: "GameDefs", "GameDefsJ" with the
    // Japanese texts); connected: the squadron table asked for.
    explicit LOBBY_DIALOGS_INIT_PARS(const char* definitionsFolder = nullptr);
    // Frees every definition but the current one.
    ~LOBBY_DIALOGS_INIT_PARS() override;

    void Receive(NET::EVENT_NEW_GAME_DEF& event) override;
    void Receive(NET::EVENT_ADD_GAMES& event) override;
    void Receive(EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO& event) override;
    void Receive(NET::EVENT_ADD_ONE_GAME& event) override;
    void Receive(NET::EVENT_DELETE_ONE_GAME& event) override;
    void Receive(NET::EVENT_LOBBY_PLAYERS& event) override;
    void Receive(NET::EVENT_CHANGE_LOBBY_PLAYER& event) override;
    void Receive(NET::EVENT_LOBBY_CHAT_MESSAGE& event) override;
    void Receive(NET::EVENT_TAKE_SQUADRONS& event) override;
    void Receive(NET::EVENT_CHANGE_DISABLE_GAME& event) override;

    LOBBY_MESSAGES messages;
    LOBBY_SQUADRONS squadrons;
    LOBBY_ARENAS arenas;
};

// The one lobby state (null outside the lobby).
LOBBY_DIALOGS_INIT_PARS* LobbyInitPars();
// Makes a new state in place of the one there was.
LOBBY_DIALOGS_INIT_PARS& CreateLobbyInitPars();
// Frees the state (the current definition stays).
void DestroyLobbyInitPars();

}  // namespace UI
