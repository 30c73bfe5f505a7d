#pragma once

// The in-flight screen mode: 1 the flight view, 2 the map, 3 to 9 the other
// full-screen pages. Entering and leaving a page attaches and detaches its
// key table (pages 2, 4, 5 and 9), hides or shows the game cursor by its
// show count, and for the map suspends and resumes the view-centre reports
// of an online radar arena. The parts it acts on sit above this module:
// they act through SCREEN_MODE_HOST, which the shell gives; tests give
// testing/fake_screen_mode_host.h.

namespace MISSION_LOOP {

struct SCREEN_MODE_HOST {
    virtual ~SCREEN_MODE_HOST();
    // The page's own key table over the flight's bindings of its keys, and
    // back (the suspended flight bindings attached again).
    virtual void AttachModeKeys(int mode) = 0;
    virtual void DetachModeKeys(int mode) = 0;
    virtual void ShowGameCursor(bool shown) = 0;
    // Online with the arena's radar on and not the AI host.
    virtual bool ViewCentreReports() = 0;
    virtual void SuspendViewCentreReports() = 0;
    virtual void ResumeViewCentreReports() = 0;
    // The map's first-open switch set; its zoom off.
    virtual void MapOpened() = 0;
    virtual void MapZoomOff() = 0;
};

class GAME_SCREEN_MODES {
public:
    static constexpr int kFlightView = 1;
    static constexpr int kMap = 2;

    explicit GAME_SCREEN_MODES(SCREEN_MODE_HOST& host) : host_(host) {}

    int Mode() const { return mode_; }
    // Nothing while the screen-change lock is set (an in-flight dialog is open).
    void SetGameScreenMode(int mode, bool showCursor);
    // Back to the flight view, lock or not.
    void LeaveGameScreenMode();
    void SetLock(bool locked) { locked_ = locked; }
    bool Locked() const { return locked_; }
    int CursorCount() const { return cursorCount_; }
    // A new mission starts in the flight view.
    void Reset();

private:
    static bool HasKeyTable(int mode) { return mode == 2 || mode == 4 || mode == 5 || mode == 9; }
    void HideCursorOnce();
    void LeaveCurrent();
    void Enter(int mode);

    SCREEN_MODE_HOST& host_;
    int mode_ = kFlightView;
    bool locked_ = false;
    int cursorCount_ = 0;
};

}  // namespace MISSION_LOOP
