#pragma once

// The flight keys of the running mission: the flight table's default layout
// attached as the mission's frames start (the AI host's without the
// excluded modes) and detached when its flying ends or it goes.

namespace SHELL {

void AttachMissionFlightKeys(bool aiHost);
void DetachMissionFlightKeys();

}  // namespace SHELL
