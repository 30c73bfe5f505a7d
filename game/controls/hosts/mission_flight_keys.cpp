#include "controls/hosts/mission_flight_keys.h"

#include "controls/flight_keys.h"
#include "controls/hosts/program_screen_modes.h"
#include "controls/key_def.h"
#include "controls/key_tables.h"
#include "controls/layouts/layout_store.h"
#include "mission/player/screen_modes.h"

namespace FLIGHT_KEYS {

void AttachMissionFlightKeys(bool aiHost) {
    // The player's layout once the store has started, the defaults before.
    const GAME::KEYBOARD_LAYOUT::KEY_RECORD* layout =
        GAME::KEYBOARD_LAYOUT::ActiveLayout(GAME::KEYBOARD_LAYOUT::kFlightContext);
    if (!GAME::FlightKeysAttached())
        GAME::AttachFlightKeys(layout != nullptr ? layout : GAME::FlightDefaultLayout(),
                               GAME::FlightCommands(), GAME::FlightKeyDefs(), GAME::kMissionKeyGroups,
                               aiHost);
}

void DetachMissionFlightKeys() {
    // A page's keys go before the flight's; the next mission starts in the flight view.
    ProgramScreenModes().Reset();
    if (GAME::FlightKeysAttached())
        GAME::DetachFlightKeys(GAME::AttachedFlightLayout(), GAME::FlightCommands(), GAME::FlightKeyDefs());
}

}  // namespace FLIGHT_KEYS
