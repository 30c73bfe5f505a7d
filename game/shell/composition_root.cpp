#include "shell/composition_root.h"

#include <cstring>

#include "base/interfaces.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/dialog_toolkit.h"
#include "dialogs/game_toolkit_host.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "film/film_player.h"
#include "film/screenshots.h"
#include "hud/event_log.h"
#include "mission/mission_runtime.h"
#include "net/network_client.h"
#include "screen2d/application_state.h"
#include "shell/chopper_application.h"
#include "shell/start_seams.h"
#include "ui/game_dialog_toolkit.h"
#include "ui/lobby_boxes.h"

namespace SHELL {
namespace {

// The running application's window.
class RUNNING_APPLICATION : public APPLICATION_STATE {
public:
    bool IsActive() override { return AppState().active != 0; }
    void* RenderWindow() override { return GetRenderWindow(); }
};

// The stand-ins of the subsystems still to come: what the program does
// without them (no network client, no mission, no film).
class NO_NETWORK_CLIENT : public NETWORK_CLIENT {
public:
    bool GameClientExists() override { return false; }
    void Update(int) override {}
    void PollKeepAlive() override {}
    void FlushStoredMessages() override {}
};

class NO_MISSION_RUNTIME : public MISSION_RUNTIME {
public:
    bool Exists() override { return false; }
    void InstallWaitingKeyFilter() override {}
    void RemoveWaitingKeyFilter() override {}
    void UpdateCursorCapture() override {}
    bool LeaveMission() override { return false; }
    void NotifySuspend(int) override {}
};

// Without the screens' chat and event log, its lines are dropped.
class NO_EVENT_LOG : public GAME_EVENT_LOG {
public:
    void AddLine(const char*) override {}
};

class NO_FILM_PLAYER : public FILM_PLAYER {
public:
    bool LoadFilmInfo(const char*, std::array<std::uint8_t, 96>&) override { return false; }
    bool StartPlayback(const char*) override { return false; }
    void StopPlayback() override {}
    bool SaveEditedFilm(const char*) override { return false; }
};

struct PARTS {
    RUNNING_APPLICATION application;
    UI::GAME_DIALOG_TOOLKIT dialogs;
    NO_NETWORK_CLIENT network;
    NO_MISSION_RUNTIME mission;
    NO_EVENT_LOG eventLog;
    NO_FILM_PLAYER filmPlayer;
};

PARTS& Parts() {
    static PARTS parts;
    return parts;
}

}  // namespace

void InstallGameInterfaces() {
    PARTS& parts = Parts();
    GAME::Install<APPLICATION_STATE>(parts.application);
    GAME::Install<DIALOG_TOOLKIT>(parts.dialogs);
    GAME::Install<NETWORK_CLIENT>(parts.network);
    GAME::Install<MISSION_RUNTIME>(parts.mission);
    GAME::Install<GAME_EVENT_LOG>(parts.eventLog);
    GAME::Install<FILM_PLAYER>(parts.filmPlayer);
    // The toolkit's host asks the parts above it for the cursor capture
    // and the screenshots.
    UI::GameHostCells().updateCursorCapture = [] {
        if (GAME::IsInstalled<MISSION_RUNTIME>())
            GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture();
    };
    UI::GameHostCells().takeScreenshot = [] { SCREENSHOTS::TakeScreenshot(); };
    // An open choice menu takes its keys through the toolkit's hooks.
    UI::InstallProgramKeyHooks();
    START_SEAMS& start = StartSeams();
    if (!start.cancelPressed)
        start.cancelPressed = [] { return UI::CancelButtonPressed(); };
    if (!start.openLowMemoryNotice)
        start.openLowMemoryNotice = [] {
            auto* notice =
                new UI::MESSAGE_DIALOG(GAME::GameText(1637), GAME::GameText(1639), GAME::GameText(1638), 1);
            notice->colour = 0x80FF8080u;
        };
    if (!start.lowMemoryAnswer)
        start.lowMemoryAnswer = [] { return UI::MessageDialogAnswer(); };
}

void RemoveGameInterfaces() {
    UI::CloseAllDialogs();
    UI::RemoveProgramKeyHooks();
    UI::GameHostCells() = UI::GAME_HOST_CELLS();
    GAME::Remove<FILM_PLAYER>();
    GAME::Remove<GAME_EVENT_LOG>();
    GAME::Remove<MISSION_RUNTIME>();
    GAME::Remove<NETWORK_CLIENT>();
    GAME::Remove<DIALOG_TOOLKIT>();
    GAME::Remove<APPLICATION_STATE>();
}

}  // namespace SHELL
