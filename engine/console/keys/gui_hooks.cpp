/*
 * Forwards the GUI input calls through one shared hook set; SetInputHooks swaps that set whole, so
 * a handler left null in the new set drops the earlier one.
 */
#include "console/keys/gui_hooks.h"

namespace GUI {

namespace {
INPUT_HOOKS g_hooks;
}  // namespace

INPUT_HOOKS SetInputHooks(const INPUT_HOOKS& hooks) {
    const INPUT_HOOKS previous = g_hooks;
    g_hooks = hooks;
    return previous;
}

int HasInput() {
    return g_hooks.hasInput != nullptr ? g_hooks.hasInput() : 0;
}

int OnKey(int key, int isUp, int modifiers) {
    return g_hooks.onKey != nullptr ? g_hooks.onKey(key, isUp, modifiers) : 0;
}

int OnChar(int character) {
    return g_hooks.onChar != nullptr ? g_hooks.onChar(character) : 0;
}

}  // namespace GUI
