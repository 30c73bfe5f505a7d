/*
 * Lets a test stand in for the code that opens screens. Each override forwards its arguments to
 * the std::function cell of the same name, so a test assigns a lambda to the cells it cares about
 * and leaves the others empty. The cells are the only state, and Clear empties them between uses.
 * Most overrides go through the shared Call helper; the two that take class objects by reference
 * test their cell themselves.
 */
#pragma once

// Test support: the screens' three interfaces (the floor's boxes, the
// lobby's and the headquarters' screens) as cells a test fills; an empty
// cell does nothing (no screen opens).

#include <cstdint>
#include <functional>

#include "ui/game_screens.h"
#include "ui/hq_screens.h"
#include "ui/lobby_screens.h"

namespace GAME_TESTING {

namespace FAKE_SCREEN_CELLS {
// Calling an empty std::function throws std::bad_function_call, so the test below is what makes an
// unset cell harmless. ARGS are deduced by value: pointers and ints pass cheaply, but a vector or
// string would be copied on its way to the cell.
template <class F, class... ARGS>
void Call(const F& cell, ARGS... args) {
    if (cell)
        cell(args...);
}
}  // namespace FAKE_SCREEN_CELLS

struct FAKE_GAME_SCREENS : GAME_SCREENS {
    std::function<void(const char* text)> openGameReset;
    std::function<void(const std::vector<UI::JUST_RECORDED_FILM>& films, const std::string& folder)>
        openSaveFilms;
    std::function<void(const char* first, const char* second, int timeoutMs, int argument)> openSecondCancel;
    std::function<void(int client, int protocol, int data, const UI::SERVER_VERSION& server)>
        openBadVersionDialog;
    std::function<void()> raiseStoredShutDown;
    std::function<void()> destroyShutDownInfo;
    std::function<void()> destroyDynamicMissions;

    // Assigning a default-made object empties every cell at once, including cells added later, and
    // the object keeps its address, so references to it stay valid. A cell must not call this on
    // its own struct, since that destroys the callable while it runs.
    void Clear() { *this = FAKE_GAME_SCREENS(); }

    void OpenGameReset(const char* text) override { FAKE_SCREEN_CELLS::Call(openGameReset, text); }
    void OpenSaveFilms(const std::vector<UI::JUST_RECORDED_FILM>& films, const std::string& folder) override {
        // Tested here instead of through Call, which would copy the film list and the folder name;
        // this way the cell receives the caller's own objects.
        if (openSaveFilms)
            openSaveFilms(films, folder);
    }
    void OpenSecondCancel(const char* first, const char* second, int timeoutMs, int argument) override {
        FAKE_SCREEN_CELLS::Call(openSecondCancel, first, second, timeoutMs, argument);
    }
    void OpenBadVersionDialog(int client, int protocol, int data, const UI::SERVER_VERSION& server) override {
        // As for the films, the direct test hands the cell the caller's own SERVER_VERSION and not
        // a copy.
        if (openBadVersionDialog)
            openBadVersionDialog(client, protocol, data, server);
    }
    void RaiseStoredShutDown() override { FAKE_SCREEN_CELLS::Call(raiseStoredShutDown); }
    void DestroyShutDownInfo() override { FAKE_SCREEN_CELLS::Call(destroyShutDownInfo); }
    void DestroyDynamicMissions() override { FAKE_SCREEN_CELLS::Call(destroyDynamicMissions); }
};

struct FAKE_LOBBY_SCREENS : LOBBY_SCREENS {
    std::function<void()> openChoosePilot;
    std::function<void(int tab)> openLobby;
    std::function<void()> openLobbyFilmsTab;
    std::function<void()> restoreLobbyAfterVideoRestart;
    std::function<void()> releaseLobbyState;
    std::function<void()> destroyLobbyState;
    std::function<void()> requestArenaList;

    void Clear() { *this = FAKE_LOBBY_SCREENS(); }

    void OpenChoosePilot() override { FAKE_SCREEN_CELLS::Call(openChoosePilot); }
    void OpenLobby(int tab) override { FAKE_SCREEN_CELLS::Call(openLobby, tab); }
    void OpenLobbyFilmsTab() override { FAKE_SCREEN_CELLS::Call(openLobbyFilmsTab); }
    void RestoreLobbyAfterVideoRestart() override { FAKE_SCREEN_CELLS::Call(restoreLobbyAfterVideoRestart); }
    void ReleaseLobbyState() override { FAKE_SCREEN_CELLS::Call(releaseLobbyState); }
    void DestroyLobbyState() override { FAKE_SCREEN_CELLS::Call(destroyLobbyState); }
    void RequestArenaList() override { FAKE_SCREEN_CELLS::Call(requestArenaList); }
};

struct FAKE_HQ_SCREENS : HQ_SCREENS {
    std::function<void()> openArenaMap;
    std::function<void()> openPlaneHq;
    std::function<void()> openNoPlace;
    std::function<void()> restoreArenaAfterVideoRestart;

    void Clear() { *this = FAKE_HQ_SCREENS(); }

    void OpenArenaMap() override { FAKE_SCREEN_CELLS::Call(openArenaMap); }
    void OpenPlaneHq() override { FAKE_SCREEN_CELLS::Call(openPlaneHq); }
    void OpenNoPlace() override { FAKE_SCREEN_CELLS::Call(openNoPlace); }
    void RestoreArenaAfterVideoRestart() override { FAKE_SCREEN_CELLS::Call(restoreArenaAfterVideoRestart); }
};

}  // namespace GAME_TESTING
