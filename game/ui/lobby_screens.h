#pragma once

// What the steps ask of the lobby's screens (the pilot chooser, the lobby
// with its tabs, its state between games): declared on the screens' floor,
// answered by the lobby's module, installed by the shell. A screen opened
// here stays open until it closes itself and sets the screens' exit code.

namespace UI {
class DIALOG;
}

struct LOBBY_SCREENS {
    static constexpr const char* kInterfaceName = "LOBBY_SCREENS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~LOBBY_SCREENS();

    virtual void OpenChoosePilot() = 0;
    // tab 1: the arenas tab.
    virtual void OpenLobby(int tab) = 0;
    virtual void OpenLobbyFilmsTab() = 0;
    virtual void RestoreLobbyAfterVideoRestart() = 0;
    // For the video page's restart: a new lobby preferences dialog as its tab
    // opens it, and the restart type of a dialog by its exact class (0
    // preferences, 1 news, 2 lobby chat, 3 squadrons, 4 arenas, 5 films, 6 any other).
    virtual UI::DIALOG* OpenPreferences() { return nullptr; }
    virtual int VideoRestartTypeOf(const UI::DIALOG&) { return 6; }
    // The lobby's state: its game list, then the state; the arena list asked of the server.
    virtual void ReleaseLobbyState() = 0;
    virtual void DestroyLobbyState() = 0;
    virtual void RequestArenaList() = 0;
};
