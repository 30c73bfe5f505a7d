#pragma once

// The flight keys of the running mission: the key store's flight layout
// attached as the mission's frames start (the AI host's without the
// excluded modes) and detached when its flying ends or it goes, an open
// page's keys first (the screen mode back to the flight view).

namespace FLIGHT_KEYS {

void AttachMissionFlightKeys(bool aiHost);
void DetachMissionFlightKeys();

}  // namespace FLIGHT_KEYS
