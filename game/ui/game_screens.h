#pragma once

// What the start-up steps, the transitions and the shut-down ask of the
// screens' floor: the boxes over any screen (the cancel box with its
// time-out, the version notice), the notices after leaving an arena and the
// server's announced shut-down. game/ui answers it (UI::GAME_BOX_SCREENS);
// the lobby's and headquarters' screens answer LOBBY_SCREENS and HQ_SCREENS.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/boxes/just_recorded_film.h"
#include "ui/boxes/server_version.h"

struct GAME_SCREENS {
    static constexpr const char* kInterfaceName = "GAME_SCREENS";
    static constexpr int kInterfaceVersion = 5;
    virtual ~GAME_SCREENS();

    // The arena was reset by the server: its text.
    virtual void OpenGameReset(const char* text) = 0;
    // The question whether to keep the films recorded in the arena: the
    // films in recording order and the film folder (only files in it are
    // deleted).
    virtual void OpenSaveFilms(const std::vector<UI::JUST_RECORDED_FILM>& films,
                               const std::string& folder) = 0;
    // The cancel box that closes itself after the time-out; argument 2 puts
    // the counter on the second line.
    virtual void OpenSecondCancel(const char* first, const char* second, int timeoutMs, int argument) = 0;
    // The server refused this client's versions (the client's, the protocol's
    // and the data's); server holds the ranges it accepts.
    virtual void OpenBadVersionDialog(int client, int protocol, int data,
                                      const UI::SERVER_VERSION& server) = 0;
    // The arena shut-down the server announced: raised again once, and its text dropped.
    virtual void RaiseStoredShutDown() = 0;
    virtual void DestroyShutDownInfo() = 0;
    // The arena's dynamic missions list goes (leaving the mission, the lobby, the end).
    virtual void DestroyDynamicMissions() = 0;
};
