#pragma once

// The engine GUI's input entry points as the console sees them. The GUI lies
// above the console, so it plugs its handlers in here when it starts; until
// then (and for every handler left null) the calls answer 0: no GUI window
// has the input and none takes a key or a character.

namespace GUI {

struct INPUT_HOOKS {
    // Non-zero while an engine GUI window has the input.
    int (*hasInput)() = nullptr;
    // A key, mouse-button, joystick-button or hat event (key code, 1 for a
    // release, modifier bits); non-zero when the GUI took it.
    int (*onKey)(int key, int isUp, int modifiers) = nullptr;
    // A typed character; non-zero when the top GUI window took it.
    int (*onChar)(int character) = nullptr;
};

// Installs the hooks; answers the previous ones.
INPUT_HOOKS SetInputHooks(const INPUT_HOOKS& hooks);

int HasInput();
int OnKey(int key, int isUp, int modifiers);
int OnChar(int character);

}  // namespace GUI
