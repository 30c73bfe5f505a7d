#pragma once

// Key and axis dispatch: every keyboard key, mouse button, joystick button,
// hat direction and analogue axis reaches the console and the key bindings
// (bindings.h) through KeyEvent and AxisEvent.
//
// A key event first goes to the key hook (while the console is closed), then
// as a character to the console's edit line, then to the GUI when it has the
// input, and only then to the bindings of the current folder: a press runs
// every matching binding (exact key and modifiers) with activate 1, a release
// runs the release (activate 0) of every binding that the same key pressed,
// whatever modifiers were let go in between.

namespace CONSOLE {

// Hooks that see events before the console and the bindings; a non-zero
// answer takes the event.
using KEY_HOOK = int (*)(int code, int isUp, int modifiers);
using AXIS_HOOK = int (*)(int code, float value);

KEY_HOOK GetKeyHook();
// A null hook installs one that answers 0.
void SetKeyHook(KEY_HOOK hook);
AXIS_HOOK GetAxisHook();
void SetAxisHook(AXIS_HOOK hook);

// One key, mouse-button, joystick-button or hat event: the key (0-511; the
// raw scan codes of CTRL, SHIFT and ALT become LCTRL ... RSHIFT), 1 for a
// release, and the modifier bits held (KEYMOD_*).
void KeyEvent(int code, int isUp, int modifiers);
// One analogue axis reading: every binding of the current folder on exactly
// this code runs its command with " %g" of the value appended.
void AxisEvent(int code, float value);

// One key event of the window system: the scancode is mapped to a key code
// (platform/key_map.h) and dispatched with the modifiers held; keys the
// system has no code for are dropped.
void WindowKeyEvent(int scancode, int isUp, int ctrlHeld, int shiftHeld, int altHeld);

// Input test mode (the "testinput" command): on, every key and axis event is
// printed as an error line and taken (releasing ESCAPE also opens the console
// so that the mode can be switched off); off, the hooks installed before are
// back. Switching off without an earlier on changes nothing.
void SetInputTestMode(int on);
int IsInputTestMode();

}  // namespace CONSOLE
