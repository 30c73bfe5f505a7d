#pragma once

// The program's in-flight menus (IN_FLIGHT_MENUS): the flight menu over the
// flight keys of the key store, the film menu over the film keys. What the
// end of a menu asks of the parts above this module (the message lines'
// colours, the cockpit model, a page's pending action) goes through the
// hooks the shell gives; an empty hook does nothing.

#include "mission/core/in_flight_menus.h"

namespace UI {

struct IN_FLIGHT_MENU_HOOKS {
    void (*menuEnded)(bool film) = nullptr;
    // The pending action a page left (null: none).
    void (*pendingAction)() = nullptr;
    // Writes the preferences record (the program: GAME_CONFIG::Save).
    void (*savePreferences)() = nullptr;
};

class PROGRAM_IN_FLIGHT_MENUS : public IN_FLIGHT_MENUS {
public:
    void SetHooks(const IN_FLIGHT_MENU_HOOKS& hooks) { hooks_ = hooks; }

    void OpenFlightMenu() override;
    void OpenFilmMenu() override;
    bool FlightMenuOpen() override;
    bool FilmMenuOpen() override;
    void ProcessMenu() override;
    void EndFlightMenu() override;
    void EndFilmMenu() override;

private:
    void EndMenu(bool film);

    IN_FLIGHT_MENU_HOOKS hooks_;
};

}  // namespace UI
