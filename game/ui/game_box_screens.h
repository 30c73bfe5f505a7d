#pragma once

// The screens' floor answering GAME_SCREENS: the cancel box with its counter
// and the version notice open as dialogs of the toolkit; the shut-down info
// (UI::MISSION_SHUT_DOWN_INFO) is destroyed here at the game's end; the
// shut-down the game client kept since the join is raised again once, when
// the arena's screens have opened. The notices after leaving an arena do
// nothing here (the in-flight screens open them). The shell installs it.

#include "ui/game_screens.h"

namespace UI {

class GAME_BOX_SCREENS : public GAME_SCREENS {
public:
    void OpenGameReset(const char*) override {}
    void OpenSaveFilms(const std::vector<JUST_RECORDED_FILM>& films, const std::string& folder) override;
    void OpenSecondCancel(const char* first, const char* second, int timeoutMs, int argument) override;
    void OpenBadVersionDialog(int client, int protocol, int data, const SERVER_VERSION& server) override;
    void RaiseStoredShutDown() override;
    void DestroyShutDownInfo() override;
    void DestroyDynamicMissions() override;
};

}  // namespace UI
