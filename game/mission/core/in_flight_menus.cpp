/*
 * Carries a menu request through waiting, opening, running and ending, with one shared frame
 * routine for the flight and film menus. A table of member function pointers picks the menu's own
 * open, test and end calls, while the dialog pass is common to both. Progress between frames is
 * kept only in the caller's two flags.
 */
#include "mission/core/in_flight_menus.h"

#include "base/interfaces.h"

IN_FLIGHT_MENUS::~IN_FLIGHT_MENUS() = default;

namespace MISSION_LOOP {

bool& RestoredPlaneFlag() {
    static bool restored = false;
    return restored;
}

namespace {

struct MENU_CALLS {
    void (IN_FLIGHT_MENUS::*open)();
    bool (IN_FLIGHT_MENUS::*isOpen)();
    void (IN_FLIGHT_MENUS::*end)();
};

void RunMenuFrame(const MENU_CALLS& calls, bool& requested, bool& opened) {
    if (!requested)
        return;
    // Absent in programs and tests without the menus: the request is dropped.
    IN_FLIGHT_MENUS* menus = GAME::Installed<IN_FLIGHT_MENUS>();
    if (menus == nullptr) {
        requested = false;
        opened = false;
        return;
    }
    if (!opened) {
        // Opened only over no dialog (the flight) or no film menu (the film).
        if ((menus->*calls.isOpen)())
            return;
        (menus->*calls.open)();
        opened = true;
    }
    // The second test runs after the dialogs, so a page closed by this pass ends the menu in the
    // same frame.
    if ((menus->*calls.isOpen)()) {
        menus->ProcessMenu();
        if ((menus->*calls.isOpen)())
            return;
    }
    // Both flags go down before the end call, so a request raised inside it is kept for the next
    // frame.
    requested = false;
    opened = false;
    (menus->*calls.end)();
}

}  // namespace

FLIGHT_MENU_REQUEST& FlightMenuRequest() {
    static FLIGHT_MENU_REQUEST request;
    return request;
}

void RunFlightMenuFrame(FLIGHT_MENU_REQUEST& request) {
    static constexpr MENU_CALLS kFlight{&IN_FLIGHT_MENUS::OpenFlightMenu, &IN_FLIGHT_MENUS::FlightMenuOpen,
                                        &IN_FLIGHT_MENUS::EndFlightMenu};
    RunMenuFrame(kFlight, request.requested, request.opened);
}

void RunFilmMenuFrame(bool& requested, bool& opened) {
    static constexpr MENU_CALLS kFilm{&IN_FLIGHT_MENUS::OpenFilmMenu, &IN_FLIGHT_MENUS::FilmMenuOpen,
                                      &IN_FLIGHT_MENUS::EndFilmMenu};
    RunMenuFrame(kFilm, requested, opened);
}

}  // namespace MISSION_LOOP
