#pragma once

// What the start-up steps, the transitions and the shut-down ask of the
// game's screens (pilot chooser, lobby, arena map, the notices over them),
// which are still to come: the shell installs their interface at start. A
// screen opened here stays open, as a dialog of the toolkit, until its owner
// closes it and sets the steps' exit code.

#include <cstdint>

struct GAME_SCREENS {
    static constexpr const char* kInterfaceName = "GAME_SCREENS";
    static constexpr int kInterfaceVersion = 2;
    virtual ~GAME_SCREENS();

    virtual void OpenChoosePilot() = 0;
    // tab 1: the arenas tab.
    virtual void OpenLobby(int tab) = 0;
    virtual void OpenLobbyFilmsTab() = 0;
    virtual void OpenArenaMap() = 0;
    virtual void OpenPlaneHq() = 0;
    virtual void OpenNoPlace() = 0;
    virtual void OpenGameReset(const char* text) = 0;
    virtual void OpenSaveFilms() = 0;
    // The cancel box that closes itself after the time-out.
    virtual void OpenSecondCancel(const char* first, const char* second, int timeoutMs, int argument) = 0;
    // The server refused this client's versions (the client's, the protocol's and the data's).
    virtual void OpenBadVersionDialog(int client, int protocol, int data) = 0;
    virtual void RestoreLobbyAfterVideoRestart() = 0;
    virtual void RestoreArenaAfterVideoRestart() = 0;

    // The lobby's state: its game list, then the state; the arena list asked of the server.
    virtual void ReleaseLobbyState() = 0;
    virtual void DestroyLobbyState() = 0;
    virtual void RequestArenaList() = 0;
    // The arena shut-down the server announced: raised again once, and its text dropped.
    virtual void RaiseStoredShutDown() = 0;
    virtual void DestroyShutDownInfo() = 0;
};
