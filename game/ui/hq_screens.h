#pragma once

// What the steps ask of the arena's screens (the arena map, the plane
// headquarters, the notice that no place is free): declared on the screens'
// floor, answered by the headquarters' module, installed by the shell.

namespace UI {
class DIALOG;
}

struct HQ_SCREENS {
    static constexpr const char* kInterfaceName = "HQ_SCREENS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~HQ_SCREENS();

    virtual void OpenArenaMap() = 0;
    virtual void OpenPlaneHq() = 0;
    virtual void OpenNoPlace() = 0;
    virtual void RestoreArenaAfterVideoRestart() = 0;
    // For the video page's restart: a new arena preferences dialog as the
    // arena frame opens it, and the restart type of a dialog by its exact
    // class (0 preferences, 1 strategic map, 2 chat, 3 options, 4 missions,
    // 5 plane arming; -1 any other).
    virtual UI::DIALOG* OpenPreferences() { return nullptr; }
    virtual int VideoRestartTypeOf(const UI::DIALOG&) { return -1; }
};
