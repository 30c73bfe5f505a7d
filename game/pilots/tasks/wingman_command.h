#pragma once

// The "wingman" command: the computer flies the user's plane as a wingman
// of the nearest friendly plane, from the place it has beside it. Nothing
// without a user's plane; refused while a network session is connected,
// since it would put a computer pilot into an online arena. Registered
// with the module's start, together with the program's lookups of the
// user's plane and its nearest friend.

namespace PILOTS {

void WingmanCommand();
void StartWingmanCommand();
void StopWingmanCommand();

}  // namespace PILOTS
