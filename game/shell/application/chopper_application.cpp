/*
 * Runs the application from its start to its exit code, turning platform window events into
 * Windows-style messages and drawing engine frames between them. RunApplication creates the
 * application, Init takes the instance lock and brings up window and engine, and Run then handles
 * waiting messages first and draws a frame when there are none. MainWindowProc keeps the active
 * and minimised flags in the shared AppState, and Run reads them to choose between polling with
 * frames and blocking until an event comes.
 */
#include "shell/application/chopper_application.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "console/keys/key_dispatch.h"
#include "console/language/engine_variables.h"
#include "core/base/engine_clock.h"
#include "core/runtime/settings.h"
#include "platform/devices/scripted_input.h"
#include "platform/display/message_box.h"
#include "platform/system/stop_signals.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/keys/keyboard_input.h"
#include "shell/application/client_aspect.h"
#include "shell/application/fatal_log.h"
#include "shell/application/window_messages.h"
#include "shell/frame/frame_object.h"
#include "shell/steps/game_steps.h"

using namespace WINDOW_MESSAGES;

namespace {

// Only its address matters: it gives a run without a window a handle that is not null.
char g_headlessWindow;

// Holds posted messages and the extra ones that Translate produces when one event needs several.
// PeekAppMessage empties it before it polls the platform again.
std::deque<WINDOW_MESSAGE>& Queue() {
    static std::deque<WINDOW_MESSAGE> queue;
    return queue;
}

WINDOW_MESSAGE Message(unsigned code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    WINDOW_MESSAGE message;
    message.window = AppState().mainWindow;
    message.message = code;
    message.wParam = wParam;
    message.lParam = lParam;
    return message;
}

// Declared ahead because Translate and QueueActivation call each other.
bool Translate(const platform::WINDOW_EVENT& event, WINDOW_MESSAGE& message);

// The window got the focus: WM_ACTIVATE follows WM_ACTIVATEAPP, before the
// rest of the events waiting with it. The window system does not tell how
// the window was activated; a mouse button among those events makes it a
// click activation.
void QueueActivation() {
    // Kept apart until the polling is done, since WM_ACTIVATE has to go in front of these messages
    // but its click flag is known only after the last event. A waiting mouse move and button
    // press, for example, queue WM_ACTIVATE with WA_CLICKACTIVE and then WM_MOUSEMOVE; the button
    // itself has no message.
    std::deque<WINDOW_MESSAGE> rest;
    bool click = false;
    platform::WINDOW_EVENT event;
    while (platform::PollWindowEvent(event)) {
        click = click || event.kind == platform::WINDOW_EVENT_KIND::MouseButtonDown;
        WINDOW_MESSAGE message;
        if (Translate(event, message))
            rest.push_back(message);
    }
    Queue().push_back(Message(WM_ACTIVATE, click ? WA_CLICKACTIVE : WA_ACTIVE));
    Queue().insert(Queue().end(), rest.begin(), rest.end());
}

// The window system's event as a message; false for events without one.
bool Translate(const platform::WINDOW_EVENT& event, WINDOW_MESSAGE& message) {
    using platform::WINDOW_EVENT_KIND;
    // Comes before the switch so that game input also gets the events that have no message, such
    // as mouse buttons.
    QueueGameInput(event);
    switch (event.kind) {
        case WINDOW_EVENT_KIND::Activated:
            message = Message(WM_ACTIVATEAPP, 1);
            QueueActivation();
            return true;
        case WINDOW_EVENT_KIND::Deactivated:
            message = Message(WM_ACTIVATEAPP, 0);
            Queue().push_back(Message(WM_ACTIVATE, WA_INACTIVE));
            return true;
        case WINDOW_EVENT_KIND::MouseMoved:
            message = Message(WM_MOUSEMOVE, 0, MakePointParam(event.a, event.b));
            return true;
        case WINDOW_EVENT_KIND::Minimised:
            message = Message(WM_SIZE, SIZE_MINIMIZED);
            return true;
        case WINDOW_EVENT_KIND::Restored:
        case WINDOW_EVENT_KIND::Resized:
            message = Message(WM_SIZE, SIZE_RESTORED, MakePointParam(event.a, event.b));
            return true;
        case WINDOW_EVENT_KIND::Moved:
            message = Message(WM_MOVE, 0, MakePointParam(event.a, event.b));
            return true;
        case WINDOW_EVENT_KIND::Close:
            message = Message(WM_CLOSE);
            return true;
        case WINDOW_EVENT_KIND::DisplayChanged:
            message = Message(WM_DISPLAYCHANGE);
            return true;
        case WINDOW_EVENT_KIND::KeyDown:
        case WINDOW_EVENT_KIND::KeyUp:
            // For keys, lParam carries modifier bits and not the repeat count and scan code that
            // Windows puts there; KeyMessage unpacks them.
            message = Message(event.kind == WINDOW_EVENT_KIND::KeyDown ? WM_KEYDOWN : WM_KEYUP,
                              static_cast<std::uintptr_t>(event.a), event.b);
            return true;
        default:
            return false;
    }
}

// True while there is no render interface or it draws in a window, so false only in full-screen
// mode. The aspect rule and the choice of window style depend on it.
bool IsScreenSizeUnset() {
    return RENDER::GetInterface() == nullptr || RENDER::IsWindowMode() != 0;
}

// The 4:3 rule for the window's current client area.
void KeepWindowAspect() {
    platform::MAIN_WINDOW* window = AppState().window.get();
    if (window == nullptr || !IsScreenSizeUnset())
        return;
    int screenWidth = 0, screenHeight = 0;
    platform::GetScreenSize(screenWidth, screenHeight);
    const platform::WINDOW_RECT client = window->ClientRect();
    const CLIENT_ASPECT_STEP step = KeepClientAspect(client, screenWidth, screenHeight);
    // The renderer is resized only once the client area needs no more correction. Until then the
    // window is moved instead, and a size or move event that comes of it leads back here through
    // MainWindowProc.
    if (step.settled) {
        if (RENDER::GetInterface() != nullptr)
            RENDER::Resize(RENDER::SCREEN_RECT{client.left, client.top, client.right, client.bottom});
        return;
    }
    // MoveOuter takes the outer rectangle, so the wanted client rectangle is first converted with
    // the help of the current outer and client ones.
    window->MoveOuter(MoveWindowToClientRect(window->OuterRect(), client, step.rect));
}

void KeyMessage(const WINDOW_MESSAGE& message) {
    // Bits 2, 1 and 4 are passed on as separate flags in that order: an lParam of 5 gives false,
    // true, true. The argument before them is 1 for a release and 0 for a press.
    const int modifiers = static_cast<int>(message.lParam);
    CONSOLE::WindowKeyEvent(static_cast<int>(message.wParam), message.message == WM_KEYUP ? 1 : 0,
                            (modifiers & 2) != 0, (modifiers & 1) != 0, (modifiers & 4) != 0);
}

// Offers the message to every registered parser; the default result is 0.
std::intptr_t ParserPass(const WINDOW_MESSAGE& message) {
    // A parser's result counts only if callDefault comes back as 0.
    int callDefault = 1;
    const std::intptr_t result = APPLICATION::DispatchWindowMessage(callDefault, message);
    return callDefault ? 0 : result;
}

// The frame limit of the headless runs: the quit request after the last frame.
void CountFrame() {
    APP_STATE& app = AppState();
    // Counted after the frame has run, so the scripted input moves to frame 1 once the first frame
    // is done. With a limit of 3 the quit request follows the third frame; a limit of 0 means no
    // limit.
    ++app.framesRun;
    platform::SetScriptedFrame(app.framesRun);
    if (app.frameLimit > 0 && app.framesRun >= app.frameLimit)
        CONSOLE::RequestQuit();
}

// A stop signal (SIGINT, SIGTERM) asks the same as the console's "quit":
// the loop ends and the shut-down runs.
bool IsQuitAsked() {
    // Run decides by the console's request alone whether to shut down and return the exit status,
    // so the signal has to be turned into that request.
    if (platform::StopRequested() && !CONSOLE::IsQuitRequested())
        CONSOLE::RequestQuit();
    return CONSOLE::IsQuitRequested();
}

// Scripted input, when a script is named, drives the headless run. Loaded
// once: a re-created main window goes on with the same script.
void LoadHeadlessInputScript() {
    APP_STATE& app = AppState();
    const char* script = std::getenv("VEXGAME_INPUT_SCRIPT");
    std::string scriptError;
    app.scriptedInput = script != nullptr && *script != '\0';
    if (app.scriptedInput && !platform::LoadScriptedInput(script, &scriptError))
        platform::ShowWindowMessageBox(GetGameTitle(), "Scripted input ignored: " + scriptError,
                                       platform::MESSAGE_BOX_KIND::Error);
}

void DestroyMainWindow() {
    // WM_DESTROY has to go first, while the window still exists. MainWindowProc also stores the
    // message's handle in the application state again, so clearing the handle before this call
    // would have no lasting effect.
    MainWindowProc(Message(WM_DESTROY));
    AppState().window.reset();
    AppState().mainWindow = nullptr;
    APPLICATION::SetApplicationWindow(nullptr);
}

}  // namespace

// Never destroyed at exit: the run's own shut-down takes the frame object,
// the window and the engine down in order. A process ending through exit()
// mid-run (a lost display connection) must not run the game's shut-down
// from a static destructor, after the statics it uses are gone.
APP_STATE& AppState() {
    static auto* state = new APP_STATE;
    return *state;
}

bool IsHeadlessRequested() {
    const char* value = std::getenv("VEXGAME_HEADLESS");
    // Unset, empty and exactly "0" mean no; any other value means yes, even "no" or "00".
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

WINDOW_HANDLE HeadlessWindowHandle() {
    return &g_headlessWindow;
}

// Null in a headless run: the placeholder handle is not given out here.
void* GetRenderWindow() {
    return AppState().window ? AppState().window->Handle() : nullptr;
}

void PostAppMessage(const WINDOW_MESSAGE& message) {
    Queue().push_back(message);
}

// The code travels in wParam, where Run picks it up as its result when WM_QUIT ends the loop.
void PostQuitMessage(int code) {
    PostAppMessage(Message(WM_QUIT, static_cast<std::uintptr_t>(code)));
}

void ClearAppMessages() {
    Queue().clear();
}

// Hands out one message per call. Events without a message are used up on the way, so false means
// that the queue is empty and no waiting event gave a message.
bool PeekAppMessage(WINDOW_MESSAGE& message) {
    if (!Queue().empty()) {
        message = Queue().front();
        Queue().pop_front();
        return true;
    }
    platform::WINDOW_EVENT event;
    while (platform::PollWindowEvent(event))
        if (Translate(event, message))
            return true;
    return false;
}

std::intptr_t MainWindowProc(const WINDOW_MESSAGE& message) {
    APP_STATE& app = AppState();
    // Done for every message, so the handle is already known while WM_CREATE is being handled.
    app.mainWindow = message.window;
    APPLICATION::SetApplicationWindow(message.window);
    switch (message.message) {
        case WM_CREATE:
        case WM_DISPLAYCHANGE:
            KeepWindowAspect();
            break;
        case WM_MOVE:
            if (!app.minimised)
                KeepWindowAspect();
            break;
        case WM_SIZE:
            // Set before the aspect check, so that a restored window is corrected at once and a
            // minimised one is left alone.
            app.minimised = message.wParam == SIZE_MINIMIZED ? 1 : 0;
            if (!app.minimised)
                KeepWindowAspect();
            break;
        case WM_ACTIVATEAPP:
            app.active = message.wParam != 0 ? 1 : 0;
            APPLICATION::SetActive(app.active);
            break;
        case WM_CLOSE:
            // The engine is shut down while its window still exists. Destroying the window then
            // posts WM_QUIT with code 0, which ends Run. The cast relies on RunApplication having
            // set a CHOPPER_APPLICATION as the current application.
            if (auto* application = static_cast<CHOPPER_APPLICATION*>(APPLICATION::GetCurrent()))
                application->Shutdown();
            DestroyMainWindow();
            break;
        case WM_DESTROY:
            // While the window is being re-created, its destruction must not end the message loop.
            if (!app.recreating)
                PostQuitMessage(0);
            break;
        case WM_SETCURSOR:
            // The cursor stays hidden over the client area (the window hides it).
            if (message.wParam == reinterpret_cast<std::uintptr_t>(message.window) &&
                (message.lParam & 0xFFFF) == HTCLIENT)
                return 1;
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_SYSCOMMAND:
            if (message.wParam == SC_SCREENSAVE)
                return 1;
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            KeyMessage(message);
            break;
        case WM_POWERBROADCAST:
            if (message.wParam == PBT_APMSUSPEND)
                NotifyPowerSuspend(1);
            else if (message.wParam == PBT_APMRESUMESUSPEND)
                NotifyPowerSuspend(0);
            break;
        default:
            break;
    }
    // The cases that return 1 themselves keep their message from the parsers; all others are
    // offered to them after the state above is up to date.
    return ParserPass(message);
}

// A nonzero answer from PreTranslateMessage means the message is used up, and the window procedure
// does not see it.
void DispatchWindowMessage(const WINDOW_MESSAGE& message) {
    if (APPLICATION::PreTranslateMessage(message) != 0)
        return;
    MainWindowProc(message);
}

CHOPPER_APPLICATION::~CHOPPER_APPLICATION() = default;

int CHOPPER_APPLICATION::Init(const std::string& commandLine) {
    APP_STATE& app = AppState();
    app.commandLine = commandLine;
    bool alreadyRunning = false;
    // Only another running instance stops the start. If the lock fails for a different reason, the
    // program goes on without it.
    if (!app.instanceLock.Acquire(platform::InstanceLockFolder(), kInstanceLockName, &alreadyRunning) &&
        alreadyRunning) {
        platform::ShowWindowMessageBox(GetGameTitle(), std::string(GetGameTitle()) + " is already running.",
                                       platform::MESSAGE_BOX_KIND::Error);
        return 0;
    }
    if (app.headless)
        LoadHeadlessInputScript();
    CreateMainWindow();
    if (!app.window && !app.headless)
        return 0;  // CreateMainWindow said why
    if (!StartEngine())
        return 0;
    if (app.window) {
        // The window is shown only now because the render mode, which decides between normal and
        // full-screen style, is known once the engine has started.
        if (IsScreenSizeUnset())
            app.window->ShowNormal();
        else
            ApplyFullScreenStyle();
    }
    return 1;
}

int CHOPPER_APPLICATION::Run() {
    APP_STATE& app = AppState();
    WINDOW_MESSAGE message;
    int lastCode = 0;
    while (!IsQuitAsked()) {
        // While the application is inactive or minimised no frames run, and the loop sleeps in
        // WaitWindowEvent below, unless alwaysRun is set.
        if (app.alwaysRun || (!app.minimised && app.active)) {
            if (PeekAppMessage(message)) {
                lastCode = static_cast<int>(message.wParam);
                if (message.message == WM_QUIT)
                    break;
                ::DispatchWindowMessage(message);
            } else {
                Frame();
                CountFrame();
            }
            continue;
        }
        platform::WINDOW_EVENT event;
        // The queue is checked before waiting: a message left there by an earlier event would
        // otherwise lie until the window system sent something new.
        if (!Queue().empty()) {
            PeekAppMessage(message);
        } else if (!platform::WaitWindowEvent(event)) {
            break;
        } else if (!Translate(event, message)) {
            continue;
        }
        // Taken before the test for WM_QUIT, so that the quit message's code becomes the result.
        lastCode = static_cast<int>(message.wParam);
        if (message.message == WM_QUIT)
            break;
        ::DispatchWindowMessage(message);
    }
    // Ended by the quit request (the console's "quit", the frame limit, a
    // failure's end): the run's exit status whatever messages came before.
    if (CONSOLE::IsQuitRequested()) {
        // After WM_CLOSE the engine is already down, and Shutdown returns at once because
        // engineStarted is cleared.
        Shutdown();
        lastCode = app.exitStatus;
    }
    APPLICATION::ClearCurrent();
    return lastCode;
}

void CHOPPER_APPLICATION::CreateMainWindow() {
    APP_STATE& app = AppState();
    const int height = CORE::GetIntSetting("winh", 480);
    const int width = CORE::GetIntSetting("winw", 640);
    if (app.headless) {
        // No window: the application is active from the start.
        MainWindowProc(WINDOW_MESSAGE{HeadlessWindowHandle(), WM_CREATE, 0, 0});
        // No window event will ever report activation here, so the message is made by hand;
        // without it Run would see an inactive application and wait.
        MainWindowProc(WINDOW_MESSAGE{HeadlessWindowHandle(), WM_ACTIVATEAPP, 1, 0});
        return;
    }
    std::string why;
    app.window = platform::CreateMainWindow(GetGameTitle(), width, height, &why);
    if (!app.window) {
        platform::ShowWindowMessageBox(GetGameTitle(),
                                       "Can't create the main window: " + why +
                                           "\nWithout a desktop start the program with VEXGAME_HEADLESS=1.",
                                       platform::MESSAGE_BOX_KIND::Error);
        return;
    }
    // Sent only after app.window is assigned, since the aspect rule run by WM_CREATE reads the
    // window from there.
    MainWindowProc(WINDOW_MESSAGE{app.window->Handle(), WM_CREATE, 0, 0});
}

void CHOPPER_APPLICATION::RecreateMainWindow() {
    APP_STATE& app = AppState();
    // Covers only the destruction, so closing the new window later ends the program as usual.
    app.recreating = 1;
    DestroyMainWindow();
    app.recreating = 0;
    CreateMainWindow();
}

void CHOPPER_APPLICATION::ApplyFullScreenStyle() {
    APP_STATE& app = AppState();
    // Nothing to do without a window, or while the renderer draws in one.
    if (!app.window || IsScreenSizeUnset())
        return;
    app.window->ApplyPopupStyle();
    app.window->ShowMaximised();
}

int RunApplication(const std::string& commandLine) {
    // Has to be known before Init, which uses it to decide on the input script and on creating a
    // window.
    AppState().headless = IsHeadlessRequested();
    auto application = std::make_unique<CHOPPER_APPLICATION>();
    APPLICATION::SetCurrent(application.get());
    const int started = application->Init(commandLine);
    // A failed start gives exit code 3. Run clears the current application itself; after a failed
    // Init that is done here, before the object is destroyed.
    const int result = started ? application->Run() : 3;
    if (!started)
        APPLICATION::ClearCurrent();
    // A loop ended by the quit request leaves the window; it goes with the
    // application.
    AppState().window.reset();
    return result;
}
