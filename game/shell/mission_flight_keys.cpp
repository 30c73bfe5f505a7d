/*
 * Attaches and detaches the flight key layout behind a check of its attached state, so a repeated
 * call in either direction does nothing.
 */
#include "shell/mission_flight_keys.h"

#include "controls/flight_keys.h"
#include "controls/key_def.h"
#include "controls/key_tables.h"

namespace SHELL {

void AttachMissionFlightKeys(bool aiHost) {
    if (!GAME::FlightKeysAttached())
        GAME::AttachFlightKeys(GAME::FlightDefaultLayout(), GAME::FlightCommands(), GAME::FlightKeyDefs(),
                               GAME::kMissionKeyGroups, aiHost);
}

void DetachMissionFlightKeys() {
    if (GAME::FlightKeysAttached())
        GAME::DetachFlightKeys(GAME::FlightDefaultLayout(), GAME::FlightCommands(), GAME::FlightKeyDefs());
}

}  // namespace SHELL
