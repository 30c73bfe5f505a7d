#pragma once

// The in-flight menus as the mission frame and the film loop reach them:
// the open-menu key sets a request flag; the next frame opens the menu's
// current page over the running flight (the keys detached), runs the
// dialogs every frame while a page is open and, in the first frame without
// one, ends the menu (keys attached again and the settings committed). The
// menus sit above this module; the shell installs their interface, and a
// program or test without it drops every request.

struct IN_FLIGHT_MENUS {
    static constexpr const char* kInterfaceName = "IN_FLIGHT_MENUS";
    static constexpr int kInterfaceVersion = 2;
    virtual ~IN_FLIGHT_MENUS();

    // The input emptied, the flight (film) keys detached and the current
    // page opened; the flight menu asks for the dynamic missions first.
    virtual void OpenFlightMenu() = 0;
    virtual void OpenFilmMenu() = 0;
    // Whether a page of the menu is still open.
    virtual bool FlightMenuOpen() = 0;
    virtual bool FilmMenuOpen() = 0;
    // One pass of the dialogs over the frame's picture.
    virtual void ProcessMenu() = 0;
    // The menu closed: the input emptied, the keys attached again, the tag
    // flags into the pilot record, the cockpit model reloaded, the page's
    // pending action run once and the preferences saved.
    virtual void EndFlightMenu() = 0;
    virtual void EndFilmMenu() = 0;
    // The mission started: the menus' switches taken from the pilot record.
    virtual void MissionStarted() {}
};

namespace MISSION_LOOP {

// The flight menu's request, set by the open-menu command (nothing while an
// offline flight is paused) and cleared when the menu ends.
struct FLIGHT_MENU_REQUEST {
    bool requested = false;
    bool opened = false;
    bool paused = false;
};
FLIGHT_MENU_REQUEST& FlightMenuRequest();

// Set when the player's plane is restored for a new sortie, cleared when a
// mission is built; the flight menu offers no chat tab while it is set.
bool& RestoredPlaneFlag();

// The menu part of one frame for either menu: opens on a request, passes
// the dialogs while open, ends in the first frame with no page left.
// Without the interface installed the request is dropped.
void RunFlightMenuFrame(FLIGHT_MENU_REQUEST& request);
void RunFilmMenuFrame(bool& requested, bool& opened);

}  // namespace MISSION_LOOP
