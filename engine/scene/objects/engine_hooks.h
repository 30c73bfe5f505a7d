#pragma once

// What the engine layer registers with the core so that the core knows an
// engine module is linked: the engine-present hook (an empty routine), the
// dying hook (the last step of the core's shut-down) and the pre-fatal hook
// (before the core's fatal-error message box); both restore the desktop
// display mode. The hooks are installed by this module's static
// initialisation and by start-up holders of the levels -6667, -6665 and 0;
// the first calm-down or static destruction runs ENGINE::Dying once and
// removes them. No engine plug-in loader exists: no engine plug-in location
// is registered, so there is nothing to load.

namespace ENGINE {

// Gives the screen back to the desktop's registered display mode; safe
// without a window and any number of times.
void RestoreDisplay();
// Empties the console's pending state (input, lines, history), then
// RestoreDisplay.
void Dying();

// Fills the three core hook cells unless they are filled already.
void InstallHooks();
// When installed: runs Dying, then clears the cells.
void RemoveHooks();
int AreHooksInstalled();
// How often Dying ran (a shut-down runs it once).
int GetDyingRunCount();

// The start-up object of the levels that install the hooks: installs them
// when woken, removes them (running Dying) when calmed down.
class EIHELPER {
public:
    EIHELPER() { InstallHooks(); }
    EIHELPER(const EIHELPER&) = delete;
    EIHELPER& operator=(const EIHELPER&) = delete;
    ~EIHELPER() { RemoveHooks(); }
};

// "Oxlin Engine 1.6.166 RETAIL STANDALONE (Wed Feb 13 13:16:46 2002)": built
// once from the core's version, returned on every later call.
const char* GetVersionText();
// The version line for the given values (a patch level below 0 is a beta,
// above 0 a patch).
void FormatVersionText(char* out, int size, int major, int minor, int build, int kind, int patchLevel);

}  // namespace ENGINE
