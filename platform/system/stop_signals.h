#pragma once

// SIGINT and SIGTERM as a request to end: the handler only records the
// signal (an atomic flag), and the program's loop and its blocking waits
// (message boxes) poll the flag and end through the normal shut-down. A
// second signal while the first is pending ends the process at once by the
// signal's default action (for a shut-down that hangs). A SIGINT that is
// ignored at start (a background job) stays ignored.

namespace platform {

// Installs the handlers; false when one could not be installed.
bool InstallStopSignals();
// Restores the default actions and clears the request.
void RemoveStopSignals();

// True once SIGINT or SIGTERM arrived (and until cleared).
bool StopRequested();
// The signal that asked (0 when none).
int StopSignal();
// Forgets the request (tests).
void ClearStopRequest();

}  // namespace platform
