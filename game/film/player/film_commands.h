#pragma once

// The film player's key commands: the transport, the viewer's own view and
// camera, the film camera types (default, map view, help window, message
// log view) and the overlays, with the player state they change. What lies
// outside the film (the transport steps, the camera and views, the game's
// own commands, dialogs, the key layouts) is reached through FILM_CONTROL.

#include <cstdint>
#include <string>

class CHAT_LOG;

namespace GAME {
class LINE_RING;
}

namespace FILM {

class SCENE_RECORDS;
class FILM_SCREEN_MESSAGE_MANAGER;

// Film camera types.
enum : int { kDefaultCamera = 1, kMapCamera = 2, kHelpCamera = 4, kLogCamera = 5 };

struct FILM_CONTROL {
    virtual ~FILM_CONTROL() = default;
    // Transport codes: 1 stop, 2 play, 3 reverse, 4 next frame, 5 previous
    // frame, 6 fast forward, 7 fast reverse, 8 to the start, 9 to the end.
    virtual void Transport(int code) = 0;
    // False when camera changes are locked: the type stays.
    virtual bool SetCameraType(int type, bool keep) = 0;
    virtual void SelectViewMode(int mode) = 0;
    virtual int ViewMode() = 0;
    virtual void SelectViewedObject(bool next) = 0;
    // Commands the game carries out as in flight: volumes, the map display,
    // on-screen instruments, view turns and zoom, the application's flags.
    virtual void GameCommand(int command) = 0;
    virtual void CloseAllDialogs() = 0;
    // The map view's active mark, cleared when asked; the renderer's
    // backlog released.
    virtual bool TakeMapMark() = 0;
    virtual void UnloadBacklog() = 0;
    virtual std::int64_t Now() = 0;
    virtual bool HelpPageExists(int page) = 0;
    virtual std::string GameText(int id) = 0;
    // The player's preferences changed (information level, heading, lines).
    virtual void SavePreferences() = 0;
    // The view camera turned towards the viewed object, or not.
    virtual void SetLookAtTarget(bool on) = 0;
    // The viewer's camera turned across and up (radians) and zoomed by steps.
    virtual void SteerView(float across, float up, float zoom) = 0;
    // The screen lock mode of the start-up options (0 after "/NoLock").
    virtual int ScreenLockMode() = 0;
    virtual void SetScreenLockMode(int mode) = 0;
    // The film control panel: opened (false when it cannot be), whether it
    // is open, and closed alone.
    virtual bool OpenControlPanel() { return false; }
    virtual bool ControlPanelOpen() { return false; }
    virtual void CloseControlPanel() {}
};

struct FILM_PLAYER_STATE {
    int cameraType = kDefaultCamera;
    bool playToggle = false;
    // The control panel is wanted (command 11), and it was opened for it.
    bool panel = false;
    bool panelOpened = false;
    bool menuRequest = false;
    // The film menu was opened for the request (ended when no page is left).
    bool menuOpened = false;
    bool exitRequest = false;
    int helpPage = 0;
    bool lookAtTarget = false;
    bool statusLine = true;
    int infoLevel = 1;
    bool heading = false;
    int messageLines = 0;
    std::int64_t lastUnload = -1;  // -1: never released
};

class FILM_COMMANDS {
public:
    FILM_COMMANDS(FILM_CONTROL& control, SCENE_RECORDS& scene, FILM_SCREEN_MESSAGE_MANAGER& messages,
                  CHAT_LOG* log = nullptr)
        : control_(control), scene_(scene), messages_(messages), log_(log) {}

    // One press of a command; false for a command the film does not have.
    bool Execute(int command);
    void ResetCameraType();
    // A transport code (1-9, FILM_CONTROL::Transport) after the play toggle
    // is cleared: the transport keys and the control panel's buttons.
    void DoTransportCommand(int code);
    // Once a frame: the control panel opened while it is wanted and not
    // open (not while the film menu is asked for); once it has been closed,
    // by its own button or with every dialog, it is no longer wanted.
    void UpdateControlPanel();
    // The playback ends: the panel goes with it.
    void CloseControlPanel();
    FILM_PLAYER_STATE& State() { return state_; }
    // The message log view's log (null: none).
    void SetLog(CHAT_LOG* log) { log_ = log; }
    // The help page lowered to the last page that exists, else 0 (after the
    // pages were laid out again).
    void FitHelpPage();

private:
    bool ViewCommand(int command);
    bool CameraCommand(int command);
    void LogCommand(int command);

    FILM_CONTROL& control_;
    SCENE_RECORDS& scene_;
    FILM_SCREEN_MESSAGE_MANAGER& messages_;
    CHAT_LOG* log_;
    FILM_PLAYER_STATE state_;
};

// A scroll of the message log view (commands 1016-1019, 1022, 1023) on a
// list: the position ends between the visible line count and the line
// count.
void ScrollMessageLog(GAME::LINE_RING& lines, int command);

}  // namespace FILM
