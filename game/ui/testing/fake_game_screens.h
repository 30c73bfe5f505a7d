#pragma once

// Test support: the game's screens as cells a test fills; an empty cell does
// nothing (no screen opens).

#include <cstdint>
#include <functional>

#include "ui/game_screens.h"

namespace GAME_TESTING {

struct FAKE_GAME_SCREENS : GAME_SCREENS {
    std::function<void()> openChoosePilot;
    std::function<void(int tab)> openLobby;
    std::function<void()> openLobbyFilmsTab;
    std::function<void()> openArenaMap;
    std::function<void()> openPlaneHq;
    std::function<void()> openNoPlace;
    std::function<void(const char* text)> openGameReset;
    std::function<void()> openSaveFilms;
    std::function<void(const char* first, const char* second, int timeoutMs, int argument)> openSecondCancel;
    std::function<void(int client, int protocol, int data)> openBadVersionDialog;
    std::function<void()> restoreLobbyAfterVideoRestart;
    std::function<void()> restoreArenaAfterVideoRestart;
    std::function<void()> releaseLobbyState;
    std::function<void()> destroyLobbyState;
    std::function<void()> requestArenaList;
    std::function<void()> raiseStoredShutDown;
    std::function<void()> destroyShutDownInfo;

    void Clear() { *this = FAKE_GAME_SCREENS(); }

    void OpenChoosePilot() override { Call(openChoosePilot); }
    void OpenLobby(int tab) override { Call(openLobby, tab); }
    void OpenLobbyFilmsTab() override { Call(openLobbyFilmsTab); }
    void OpenArenaMap() override { Call(openArenaMap); }
    void OpenPlaneHq() override { Call(openPlaneHq); }
    void OpenNoPlace() override { Call(openNoPlace); }
    void OpenGameReset(const char* text) override { Call(openGameReset, text); }
    void OpenSaveFilms() override { Call(openSaveFilms); }
    void OpenSecondCancel(const char* first, const char* second, int timeoutMs, int argument) override {
        Call(openSecondCancel, first, second, timeoutMs, argument);
    }
    void OpenBadVersionDialog(int client, int protocol, int data) override {
        Call(openBadVersionDialog, client, protocol, data);
    }
    void RestoreLobbyAfterVideoRestart() override { Call(restoreLobbyAfterVideoRestart); }
    void RestoreArenaAfterVideoRestart() override { Call(restoreArenaAfterVideoRestart); }
    void ReleaseLobbyState() override { Call(releaseLobbyState); }
    void DestroyLobbyState() override { Call(destroyLobbyState); }
    void RequestArenaList() override { Call(requestArenaList); }
    void RaiseStoredShutDown() override { Call(raiseStoredShutDown); }
    void DestroyShutDownInfo() override { Call(destroyShutDownInfo); }

private:
    template <class F, class... ARGS>
    static void Call(const F& cell, ARGS... args) {
        if (cell)
            cell(args...);
    }
};

}  // namespace GAME_TESTING
