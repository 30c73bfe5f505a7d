/*
 * Hands the keyboard from flight or film playback to a menu and back again. Opening releases held
 * keys, detaches the key set in use and constructs the current page; ending attaches the keys
 * again and goes through the shared EndMenu. The flight menu also holds the screen mode lock from
 * opening to ending, so its two calls must stay paired.
 */
#include "inflight/menu/program_in_flight_menus.h"

#include "controls/flight_keys.h"
#include "controls/hosts/mission_flight_keys.h"
#include "controls/hosts/program_screen_modes.h"
#include "controls/key_tables.h"
#include "dialogs/dialog_stack.h"
#include "film/player/film_key_table.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/pages/info_flight.h"
#include "inflight/pages/info_page.h"
#include "inflight/pages/page_settings.h"
#include "inflight/pages/record_settings.h"
#include "mission/player/screen_modes.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"

namespace UI {

void PROGRAM_IN_FLIGHT_MENUS::OpenFlightMenu() {
    GAME::ReleaseHeldKeys();
    // Detaching needs the layout that was attached, and is skipped when no flight keys are
    // attached.
    if (GAME::FlightKeysAttached())
        GAME::DetachFlightKeys(GAME::AttachedFlightLayout(), GAME::FlightCommands(), GAME::FlightKeyDefs());
    // No screen mode changes while the menu is open.
    FLIGHT_KEYS::ProgramScreenModes().SetLock(true);
    FLIGHT_DIALOG::OpenCurrentPage(1);
}

void PROGRAM_IN_FLIGHT_MENUS::OpenFilmMenu() {
    GAME::ReleaseHeldKeys();
    FILM::DetachFilmKeys();
    FLIGHT_FILM_DIALOG::OpenCurrentPage();
}

bool PROGRAM_IN_FLIGHT_MENUS::FlightMenuOpen() {
    return IsDialogOpen();
}

bool PROGRAM_IN_FLIGHT_MENUS::FilmMenuOpen() {
    return FLIGHT_FILM_DIALOG::IsOpen();
}

void PROGRAM_IN_FLIGHT_MENUS::ProcessMenu() {
    ProcessDialogs();
}

void PROGRAM_IN_FLIGHT_MENUS::EndFlightMenu() {
    GAME::ReleaseHeldKeys();
    // Undoes the lock taken in OpenFlightMenu; without this the screen modes would stay locked in
    // flight.
    FLIGHT_KEYS::ProgramScreenModes().SetLock(false);
    FLIGHT_KEYS::AttachMissionFlightKeys(StartOptions().aiHost != 0);
    // The message lines take the sent-chat colour of the current colour set.
    HUD::MissionScreenMessages().defaultColour = GameConfig().colourSchemes[CurrentColourSet()][3];
    // Comes before EndMenu, so that what it keeps is in place when the save hook runs.
    KeepRequestedTags();
    EndMenu(false);
}

void PROGRAM_IN_FLIGHT_MENUS::EndFilmMenu() {
    GAME::ReleaseHeldKeys();
    FILM::AttachFilmKeys();
    EndMenu(true);
}

void PROGRAM_IN_FLIGHT_MENUS::MissionStarted() {
    TakeRecordSettings();
}

void PROGRAM_IN_FLIGHT_MENUS::EndMenu(bool film) {
    if (hooks_.menuEnded != nullptr)
        hooks_.menuEnded(film);
    // The film and the flight have separate cockpit model reloads, so the flag must match the menu
    // that ended.
    if (film)
        InfoFlight().ReloadFilmCockpitModel();
    else
        InfoFlight().ReloadCockpitModel();
    // Once, after the menu closed and before the record is saved.
    RunPendingScreenAction();
    if (hooks_.savePreferences != nullptr)
        hooks_.savePreferences();
}

}  // namespace UI
