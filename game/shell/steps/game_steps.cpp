/*
 * Drives the program through one function pointer, currentStep, and holds what the steps share:
 * drawing the loading picture, pumping keys and dialogs, waiting boxes and the ways out.
 * RunCurrentStep calls the step, updates the network client, then lets a pending quit request
 * overrule the step just chosen. A failure notice opens a dialog and hands over to
 * StepNoticeThenQuit, which pumps input until the dialog closes and then leaves with exit status
 * 1.
 */
#include "shell/steps/game_steps.h"

#include <cstring>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "console/language/engine_variables.h"
#include "core/runtime/wakeup.h"
#include "dialogs/dialog_toolkit.h"
#include "files/game_texts.h"
#include "mission/core/mission_runtime.h"
#include "net/network_client.h"
#include "platform/display/message_box.h"
#include "platform/system/clock.h"
#include "render/drawing/draw2d.h"
#include "render/textures/texture_animation.h"
#include "screen2d/keys/keyboard.h"
#include "shell/application/chopper_application.h"
#include "shell/application/fatal_log.h"
#include "shell/frame/frame_hooks.h"
#include "shell/start_services.h"
#include "shell/steps/progress_bar.h"

GAME_STEP currentStep = nullptr;
GAME_STEP resumeStep = nullptr;

namespace {

bool DialogOpen() {
    return GAME::Use<DIALOG_TOOLKIT>().IsDialogOpen();
}

bool GameClientExists() {
    return GAME::Use<NETWORK_CLIENT>().GameClientExists();
}

std::uint32_t Milliseconds() {
    return GAME::GAME_TIME::SystemNow();
}

// Without a progress bar, a redraw without the ground query draws the loading
// screen without text.
class STANDING_PROGRESS_RECEIVER : public GAME::RECEIVER<PROGRESS_BAR_IDLE> {
public:
    void Receive(PROGRESS_BAR_IDLE& event) override {
        if (event.value == -2 && CurrentProgressBar() == nullptr)
            DrawLoadingScreen(nullptr, 0);
    }
};

// Stands from the start, so that a redraw finds it before any progress bar.
WAKEUP<STANDING_PROGRESS_RECEIVER, 0> g_standingReceiver;

struct STEP_ENTRY {
    const char* name;
    GAME_STEP step;
};

}  // namespace

void LeaveMission() {
    // A true answer ends the work here; otherwise the dialogs and the key filter that WaitBox
    // installs are removed before the quit is requested.
    if (GAME::Use<MISSION_RUNTIME>().LeaveMission())
        return;
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    GAME::Use<MISSION_RUNTIME>().RemoveWaitingKeyFilter();
    CONSOLE::RequestQuit();
}

void LeaveOnFailure() {
    AppState().exitStatus = 1;
    LeaveMission();
}

void LeaveWithMessage(const std::string& message) {
    // A name from outside (the command line) may be of any length.
    constexpr std::size_t kLongest = 400;
    // The limit counts bytes: 400 pass unchanged, 401 become the first 400 and three dots.
    const std::string shown = message.size() <= kLongest ? message : message.substr(0, kLongest) + "...";
    platform::ShowWindowMessageBox(GetGameTitle(), shown, platform::MESSAGE_BOX_KIND::Error);
    LeaveOnFailure();
}

void OpenNotice(const char* first, const char* second, std::uint32_t colour) {
    // Null becomes an empty text because the report below reads *second and appends both to a
    // std::string, neither of which allows null.
    first = first != nullptr ? first : "";
    second = second != nullptr ? second : "";
    GAME::Use<DIALOG_TOOLKIT>().OpenSimpleCancelDialog(first, second, colour);
    if (!AppState().headless)
        return;
    StartServices().Report((std::string("Notice: ") + first + (*second != '\0' ? " " : "") + second).c_str());
    CloseUnanswerableScreens();
}

void CloseUnanswerableScreens() {
    // With scripted input the dialogs stay open, since the script can still answer them.
    if (AppState().headless && !AppState().scriptedInput)
        GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
}

namespace {
// One-shot request, set by QuitAfterTheNotice and cleared by RunCurrentStep when it acts on it.
bool& QuitAfterNotice() {
    static bool quit = false;
    return quit;
}
}  // namespace

void QuitAfterTheNotice() {
    QuitAfterNotice() = true;
}

void RunCurrentStep() {
    if (currentStep != nullptr)
        currentStep();
    if (GameClientExists())
        GAME::Use<NETWORK_CLIENT>().Update(0);
    // Tested last, so that it overrides the step's own choice and also catches a request raised
    // during the network update above.
    if (QuitAfterNotice()) {
        QuitAfterNotice() = false;
        currentStep = &StepNoticeThenQuit;
    }
}

std::unique_ptr<TEXTURE_ANIMATION>& LoadingPicture() {
    static std::unique_ptr<TEXTURE_ANIMATION> picture;
    return picture;
}

void DrawLoadingScreen(const char* text, int present) {
    APPLICATION* application = APPLICATION::GetCurrent();
    if (application == nullptr || !AppState().active || AppState().minimised)
        return;
    // A presented picture needs an open scene; one that is already open is used as it stands.
    if (present && !SCENE_FRAME::IsOpen())
        SCENE_FRAME::Begin("FillScr0");
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.005f, 1.005f, 1.005f, -1.005f, LoadingPicture().get(), 0xFFFFFFFF, uv[0], uv[1],
                       uv[2], uv[3], 1, 0.0f, 0, 0, 5, 6, 5);
    if (text != nullptr)
        DrawLoadingText(text);
    GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture();
    if (present) {
        // After presenting, a scene is opened again, so later drawing in the same frame still has
        // one to go into.
        SCENE_FRAME::End("FillScr");
        SCENE_FRAME::Present();
        SCENE_FRAME::Begin("FillScr");
    }
}

void DispatchGameKeys() {
    GAME::KEYBOARD::DispatchQueuedKeys();
    GAME::KEYBOARD::ForEachActiveBinding([](GAME::KEY_BINDING& binding) {
        const GAME::KEY_COMMAND& command = *binding.command;
        if ((command.flags & GAME::KEY_CONTINUOUS) != 0 && command.handler != nullptr)
            command.handler(1);
    });
}

void PumpInput() {
    DispatchGameKeys();
    // This can close a dialog, which is why StepNoticeThenQuit and WaitBox ask DialogOpen again
    // after pumping.
    GAME::Use<DIALOG_TOOLKIT>().ProcessDialogs();
}

void KeepSessionAlive() {
    if (!GameClientExists())
        return;
    GAME::Use<NETWORK_CLIENT>().PollKeepAlive();
    GAME::Use<NETWORK_CLIENT>().FlushStoredMessages();
}

void QuitWithNotice() {
    // The first call presents the text and leaves a new scene open; the second draws the same
    // picture into that scene.
    DrawLoadingScreen(GAME::GameText(177), 1);
    DrawLoadingScreen(GAME::GameText(177), 0);
    LeaveMission();
}

void ShowFailureNotice(int gameText) {
    OpenNotice(GAME::GameText(gameText), "", 0xFF800000u);
    DrawLoadingScreen(nullptr, 0);
    currentStep = &StepNoticeThenQuit;
}

void WaitBox(int gameText, WAIT_BOX_TIMER& timer) {
    // The first call only starts the clock and installs the key filter; the dialog and the session
    // upkeep begin with later calls.
    if (!timer.started) {
        timer.started = true;
        timer.start = Milliseconds();
        GAME::Use<MISSION_RUNTIME>().InstallWaitingKeyFilter();
        return;
    }
    KeepSessionAlive();
    // Whole seconds, rounded down: 2999 ms gives 2 and 3000 gives 3, so the box opens after three
    // seconds. The unsigned subtraction survives a wrap of the counter: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms.
    const std::uint32_t seconds = (Milliseconds() - timer.start) / 1000;
    if (seconds > 2 && !DialogOpen())
        GAME::Use<DIALOG_TOOLKIT>().OpenConnectServerDialog(GAME::GameText(gameText), 30000);
    PumpInput();
    // The dialog was open or just opened before the pump, so finding none here means that it
    // closed meanwhile, and the wait ends the program.
    if (seconds > 2 && !DialogOpen())
        QuitWithNotice();
    GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture();
}

// The notices that lead here tell of a failure: the program ends with 1.
void StepNoticeThenQuit() {
    if (DialogOpen()) {
        PumpInput();
        // A dialog closed by this pump lets the step leave in the same frame.
        if (DialogOpen())
            return;
    }
    AppState().exitStatus = 1;
    QuitWithNotice();
}

namespace {
// A step missing from this table still runs, but StepName answers "" for it and FindStep cannot
// find it.
const STEP_ENTRY kSteps[] = {
    {"StepInitGame", &StepInitGame},
    {"StepLowMemoryNotice", &StepLowMemoryNotice},
    {"StepNoticeThenQuit", &StepNoticeThenQuit},
    {"StepConnect", &StepConnect},
    {"StepCheckServerVersion", &StepCheckServerVersion},
    {"StepLoadGameDefinitions", &StepLoadGameDefinitions},
    {"StepWaitGameAccepted", &StepWaitGameAccepted},
    {"StepEnterGame", &StepEnterGame},
    {"StepEnterLobby", &StepEnterLobby},
    {"StepChoosePilot", &StepChoosePilot},
    {"StepLobby", &StepLobby},
    {"StepArena", &StepArena},
    {"StepArenaResetNotice", &StepArenaResetNotice},
    {"StepStartMission", &StepStartMission},
    {"StepPauseBetweenGames", &StepPauseBetweenGames},
    {"StepResumeAfterDialogs", &StepResumeAfterDialogs},
    {"StepOpenFilm", &StepOpenFilm},
    {"StepFilmNotice", &StepFilmNotice},
};
}  // namespace

const char* StepName(GAME_STEP step) {
    for (const STEP_ENTRY& entry : kSteps) {
        if (entry.step == step)
            return entry.name;
    }
    return "";
}

GAME_STEP FindStep(const char* name) {
    for (const STEP_ENTRY& entry : kSteps) {
        // A null name matches no entry and so gives null; the comparison is case-sensitive.
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return entry.step;
    }
    return nullptr;
}

void NotifyPowerSuspend(int suspending) {
    if (GAME::Use<MISSION_RUNTIME>().Exists())
        GAME::Use<MISSION_RUNTIME>().NotifySuspend(suspending);
}
