/*
 * Runs the game as a chain of step functions: RunCurrentStep calls the one in currentStep, and a
 * step hands over by storing another there. Outside services are reached through the cells of
 * GameSeams; an empty action cell is skipped, an empty query counts as false, and the clock falls
 * back to the platform's. The wait box and the failure notice both end in QuitWithNotice, which
 * shows a last text and calls LeaveMission.
 */
#include "app/game_steps.h"

#include <cstring>

#include "app/chopper_application.h"
#include "app/frame_hooks.h"
#include "app/game_seams.h"
#include "app/progress_bar.h"
#include "console/engine_variables.h"
#include "platform/clock.h"
#include "render/draw2d.h"
#include "render/texture_animation.h"
#include "services/game_texts.h"
#include "services/keyboard.h"
#include "services/receivers.h"

GAME_STEP currentStep = nullptr;
GAME_STEP resumeStep = nullptr;
std::int32_t screenExitCode = 0;

namespace {

// For actions only: it drops any result, so queries test their cell themselves.
template <class F, class... ARGS>
void Call(const F& cell, ARGS... args) {
    if (cell)
        cell(args...);
}

bool DialogOpen() {
    return GameSeams().isDialogOpen && GameSeams().isDialogOpen();
}

bool GameClientExists() {
    return GameSeams().gameClientExists && GameSeams().gameClientExists();
}

std::uint32_t Milliseconds() {
    return GameSeams().milliseconds ? GameSeams().milliseconds() : platform::TickCount();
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

STANDING_PROGRESS_RECEIVER& StandingReceiver() {
    static STANDING_PROGRESS_RECEIVER receiver;
    return receiver;
}

struct STEP_ENTRY {
    const char* name;
    GAME_STEP step;
};

}  // namespace

// An installed leaveMission replaces the whole default sequence, so it must itself do whatever
// closing of dialogs and removal of the key filter is needed.
void LeaveMission() {
    if (GameSeams().leaveMission) {
        GameSeams().leaveMission();
        return;
    }
    Call(GameSeams().closeAllDialogs);
    Call(GameSeams().removeWaitingKeyFilter);
    CONSOLE::RequestQuit();
}

GAME_SEAMS& GameSeams() {
    static GAME_SEAMS seams;
    return seams;
}

void RunCurrentStep() {
    if (currentStep != nullptr)
        currentStep();
    // Asked after the step, since the step may have created or ended the client.
    if (GameClientExists())
        Call(GameSeams().qlnkUpdate, 0);
}

std::unique_ptr<TEXTURE_ANIMATION>& LoadingPicture() {
    static std::unique_ptr<TEXTURE_ANIMATION> picture;
    return picture;
}

// With present 0 the picture is only drawn, and beginning and showing the frame is left to the
// caller. When the window is inactive or minimised nothing happens at all, so no frame is opened
// or ended either.
void DrawLoadingScreen(const char* text, int present) {
    APPLICATION* application = APPLICATION::GetCurrent();
    if (application == nullptr || !AppState().active || AppState().minimised)
        return;
    if (present && !SCENE_FRAME::IsOpen())
        SCENE_FRAME::Begin("FillScr0");
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.005f, 1.005f, 1.005f, -1.005f, LoadingPicture().get(), 0xFFFFFFFF, uv[0], uv[1],
                       uv[2], uv[3], 1, 0.0f, 0, 0, 5, 6, 5);
    if (text != nullptr)
        Call(GameSeams().drawLoadingText, text);
    Call(GameSeams().updateCursorCapture);
    if (present) {
        SCENE_FRAME::End("FillScr");
        SCENE_FRAME::Present();
        // Leaves a new frame open, so that whatever the caller draws next has a frame to go into.
        SCENE_FRAME::Begin("FillScr");
    }
}

void PumpInput() {
    GAME::KEYBOARD::DispatchQueuedKeys();
    // Continuous commands run on every pump while their binding is active, not just when a key
    // event arrives.
    GAME::KEYBOARD::ForEachActiveBinding([](GAME::KEY_BINDING& binding) {
        const GAME::KEY_COMMAND& command = *binding.command;
        if ((command.flags & GAME::KEY_CONTINUOUS) != 0 && command.handler != nullptr)
            command.handler(1);
    });
    Call(GameSeams().processDialogs);
}

void KeepSessionAlive() {
    if (!GameClientExists())
        return;
    Call(GameSeams().pollKeepAlive);
    Call(GameSeams().flushStoredMessages);
}

void QuitWithNotice() {
    DrawLoadingScreen(GAME::GameText(177), 1);
    // The first call presented its frame and opened another; this one puts the same picture and
    // text into that new frame.
    DrawLoadingScreen(GAME::GameText(177), 0);
    LeaveMission();
}

// Only opens the notice and sets the next step; the quit follows once the dialog is closed. If no
// dialog could be opened, the next step quits at once.
void ShowFailureNotice(int gameText) {
    Call(GameSeams().openSimpleCancelDialog, GAME::GameText(gameText), 0xFF800000u);
    DrawLoadingScreen(nullptr, 0);
    currentStep = &StepNoticeThenQuit;
}

// Call once a frame with the same timer. The first call just starts the clock and installs the key
// filter, so a wait that ends quickly never shows a box.
void WaitBox(int gameText, WAIT_BOX_TIMER& timer) {
    if (!timer.started) {
        timer.started = true;
        timer.start = Milliseconds();
        Call(GameSeams().installWaitingKeyFilter);
        return;
    }
    KeepSessionAlive();
    // Whole seconds, so the box appears from 3000 ms on: 2999 / 1000 is 2, which is not above 2.
    // The unsigned difference stays right when the counter wraps.
    const std::uint32_t seconds = (Milliseconds() - timer.start) / 1000;
    if (seconds > 2 && !DialogOpen())
        Call(GameSeams().openConnectServerDialog, GAME::GameText(gameText), 30000);
    PumpInput();
    // A box closed during PumpInput means giving up. This must be tested in the same call, because
    // the next one would open the box again.
    if (seconds > 2 && !DialogOpen())
        QuitWithNotice();
    Call(GameSeams().updateCursorCapture);
}

void RaiseProgressBarIdle(std::int32_t value) {
    // Creates the standing receiver on first use; it has to exist before the event is sent in
    // order to answer it.
    StandingReceiver();
    PROGRESS_BAR_IDLE event{value};
    GAME::RECEIVER<PROGRESS_BAR_IDLE>::Send(event);
}

void StepNoticeThenQuit() {
    if (DialogOpen()) {
        PumpInput();
        // Tested again because the pump may have closed the dialog; the quit then happens in this
        // same step.
        if (DialogOpen())
            return;
    }
    QuitWithNotice();
}

namespace {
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

// A step missing from the table, or a null one, gives an empty string, never null.
const char* StepName(GAME_STEP step) {
    for (const STEP_ENTRY& entry : kSteps) {
        if (entry.step == step)
            return entry.name;
    }
    return "";
}

// Matches the exact, case-sensitive name; a null or unknown name gives null, which RunCurrentStep
// accepts as no step.
GAME_STEP FindStep(const char* name) {
    for (const STEP_ENTRY& entry : kSteps) {
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return entry.step;
    }
    return nullptr;
}

void NotifyPowerSuspend(int suspending) {
    if (GameSeams().missionExists && GameSeams().missionExists())
        Call(GameSeams().notifyMissionSuspend, suspending);
}
