#pragma once

// The program's in-flight menus (IN_FLIGHT_MENUS): the flight menu over the
// flight keys of the key store, the film menu over the film keys. What the
// end of a menu asks of the parts above this module (the message lines'
// colours, the saving) goes through the hooks the shell gives; an empty hook
// does nothing. Between them the cockpit model is reloaded and a page's
// pending screen action runs once.

#include "mission/core/in_flight_menus.h"

namespace UI {

struct IN_FLIGHT_MENU_HOOKS {
    void (*menuEnded)(bool film) = nullptr;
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
    void MissionStarted() override;

private:
    void EndMenu(bool film);

    IN_FLIGHT_MENU_HOOKS hooks_;
};

}  // namespace UI
