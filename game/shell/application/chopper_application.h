#pragma once

// The game's application object: the main window (an SDL window, or none in
// the headless mode), the message loop that runs a frame whenever no message
// waits, and the engine's start, frame, shut-down and video-mode change
// (application_engine.cpp). One thread; everything here runs on it.
//
//     int result = RunApplication(commandLine);   // 3: could not start
//
// Headless mode (the environment variable VEXGAME_HEADLESS set to anything
// but "0"): no window is made; the renderer opens without one (the OpenGL
// renderer on a surfaceless EGL context) and the application counts as
// active. The engine setting "framelimit" (switch "-framelimit=N") makes the
// console's quit request after N frames.

#include <cstdint>
#include <memory>
#include <string>

#include "console/window/application_window.h"
#include "core/text/strings.h"
#include "platform/display/main_window.h"
#include "platform/system/single_instance.h"

class TIPA_SCRIPT;
struct FRAME_RATE_COUNTER;

// The application's process-wide values.
struct APP_STATE {
    WINDOW_HANDLE mainWindow = nullptr;  // of the latest message; null while re-created
    std::string commandLine;
    int active = 0;
    int minimised = 0;
    int recreating = 0;
    // Frames run even while inactive or minimised (set by the frame object).
    int alwaysRun = 0;
    bool headless = false;
    int frameLimit = 0;  // 0: none
    // A headless run driven by VEXGAME_INPUT_SCRIPT (someone answers its boxes).
    bool scriptedInput = false;
    // The result of a run the quit request ends: 1 once it ends on a failure.
    int exitStatus = 0;
    int framesRun = 0;
    std::unique_ptr<platform::MAIN_WINDOW> window;  // null when headless
    platform::SINGLE_INSTANCE_LOCK instanceLock;
    // Between StartEngine and Shutdown.
    bool engineStarted = false;
    std::unique_ptr<TIPA_SCRIPT> frameObject;
    std::unique_ptr<FRAME_RATE_COUNTER> frameRateMeter;
};
APP_STATE& AppState();

// VEXGAME_HEADLESS as the program sees it.
bool IsHeadlessRequested();

class CHOPPER_APPLICATION : public APPLICATION {
public:
    ~CHOPPER_APPLICATION() override;

    WINDOW_HANDLE GetMainWindowHandle() const { return AppState().mainWindow; }
    const std::string& GetCommandLineText() const { return AppState().commandLine; }
    int IsAppActive() const { return AppState().active; }
    int IsMinimized() const { return AppState().minimised; }

    // 1 when started: single copy, main window, engine; 0 otherwise.
    int Init(const std::string& commandLine);
    // The message loop; answers the wParam of the quit message that ended
    // it, or the run's exit status when the quit request ended it.
    int Run();

    void CreateMainWindow();
    void RecreateMainWindow();
    void ApplyFullScreenStyle();

    // application_engine.cpp
    int StartEngine();
    void Frame();
    void Shutdown();
    int ChangeVideoMode(const CORE::STRING& renderName, int modeIndex);
};

// Makes the application current, starts it and runs its loop; 3 when it
// cannot start.
int RunApplication(const std::string& commandLine);

// The single-copy lock's file name.
constexpr const char* kInstanceLockName = "vexgame.lock";

// ---- messages ----

// Queues a message for the loop (tests script window events with it).
void PostAppMessage(const WINDOW_MESSAGE& message);
// Queues WM_QUIT with the code.
void PostQuitMessage(int code);
// Drops every queued message.
void ClearAppMessages();
// The main window's procedure.
std::intptr_t MainWindowProc(const WINDOW_MESSAGE& message);
// The parsers' pre-translation, then the window procedure.
void DispatchWindowMessage(const WINDOW_MESSAGE& message);
// Takes the next message: queued ones first, then the window system's.
bool PeekAppMessage(WINDOW_MESSAGE& message);

// The handle messages of the headless mode carry.
WINDOW_HANDLE HeadlessWindowHandle();
// The window the renderer opens on (null when headless).
void* GetRenderWindow();
