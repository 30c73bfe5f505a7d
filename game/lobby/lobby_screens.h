#pragma once

// The lobby's answer to what the steps ask of its screens (LOBBY_SCREENS):
// the lobby state made when the lobby opens and freed when the player
// leaves it, the arena list asked for again, and the chat lines kept for
// the whole run. The shell installs it.

#include "ui/lobby_screens.h"

namespace LOBBY {

class PROGRAM_LOBBY_SCREENS : public LOBBY_SCREENS {
public:
    // Starts the chat accumulator, its own lines in the current pilot's camp.
    PROGRAM_LOBBY_SCREENS();

    // The pilot-name chooser, with the server's notice.
    void OpenChoosePilot() override;
    // A new lobby state (while connected the lobby's players asked for,
    // 203) and the tab frame on the arenas tab (tab 1) or the news.
    void OpenLobby(int tab) override;
    void OpenLobbyFilmsTab() override;
    // The dialog remembered by the video page's restart (preferences/video_restart.h).
    void RestoreLobbyAfterVideoRestart() override;
    UI::DIALOG* OpenPreferences() override;
    int VideoRestartTypeOf(const UI::DIALOG& dialog) override;
    // Entering an arena: the squadrons handed to the client, the state freed,
    // the current definition kept.
    void ReleaseLobbyState() override;
    void DestroyLobbyState() override;
    void RequestArenaList() override;

private:
    void MakeLobbyState();
};

}  // namespace LOBBY
