#pragma once

// The start-up step machine: the game's whole life is one chain of step
// functions. currentStep runs once per frame; a step either leaves it alone
// (and runs again next frame) or sets the step that runs from the next frame
// on. After the step, network messages are delivered while a game client
// exists. The lobby, arena, flight and film steps are in transitions.cpp.

#include <cstdint>

#include "base/events/loading_progress.h"
#include "ui/screen_session.h"

#include <memory>
#include <string>

class TEXTURE_ANIMATION;

using GAME_STEP = void (*)();

extern GAME_STEP currentStep;
extern GAME_STEP resumeStep;
// How the lobby and arena screens closed: 0 go on, 1 quit, 2 back, 3 film or
// cancelled, 4 video or sound changed, 1211 arena shut down (the screens'
// session holds it).
inline std::int32_t& screenExitCode = UI::ScreenSession().screenExitCode;

// The frame object's step: the current step, then the network delivery.
void RunCurrentStep();

// One loading frame: the loading picture over the whole screen and the text
// (none: no text); with present set the picture goes on the screen at once.
void DrawLoadingScreen(const char* text, int present);
// The default loading picture (set by the game's initialisation).
std::unique_ptr<TEXTURE_ANIMATION>& LoadingPicture();

// Shared step mechanics.
// The queued keys to their bindings, then each held continuous command once.
void DispatchGameKeys();
void PumpInput();
void KeepSessionAlive();
void QuitWithNotice();
// Leaves the mission; the program ends.
void LeaveMission();
// Leaves as LeaveMission after a failure: the program's exit status is 1.
void LeaveOnFailure();
// Tells the person why the program cannot go on (a message box, standard
// error in a headless run), then leaves on failure.
void LeaveWithMessage(const std::string& message);
// The lobby's cancel box with its two lines (the second may be empty) and
// border colour. A headless run writes the lines to standard error, and
// when no scripted input drives it, nobody can answer: the box is answered
// (closed) at once.
void OpenNotice(const char* first, const char* second, std::uint32_t colour);
// In a headless run that no scripted input drives nobody can answer the
// screens just opened: they are closed at once, the steps going on as their
// exit code stands.
void CloseUnanswerableScreens();
void ShowFailureNotice(int gameText);
// From a call back in the middle of a step (the network's): the program
// ends on failure through StepNoticeThenQuit once the step is done, whatever
// step it chose.
void QuitAfterTheNotice();

// The wait box's timer: zero until the first call.
struct WAIT_BOX_TIMER {
    bool started = false;
    std::uint32_t start = 0;
};
void WaitBox(int gameText, WAIT_BOX_TIMER& timer);

// The steps.
void StepInitGame();
void StepLowMemoryNotice();
void StepNoticeThenQuit();
void StepConnect();
void StepCheckServerVersion();
void StepLoadGameDefinitions();
void StepWaitGameAccepted();
void StepEnterGame();
void StepEnterLobby();
void StepChoosePilot();
void StepLobby();
void StepArena();
void StepArenaResetNotice();
void StepStartMission();
void StepPauseBetweenGames();
void StepResumeAfterDialogs();
void StepOpenFilm();
void StepFilmNotice();
// Called by steps and the mission runtime; not steps themselves.
void AfterFlight();
void EndFilmPlayback();

// The name of a step of the catalogue ("" for another function).
const char* StepName(GAME_STEP step);
// The step of that name, or null.
GAME_STEP FindStep(const char* name);

// The system announces a suspend (1) or the resume after it (0).
void NotifyPowerSuspend(int suspending);
