/*
 * Keeps the popup flags and placement states in function-local statics, so they outlast any one
 * dialog.
 */
#include "preferences/keys_state.h"

namespace UI {

KEYS_POPUP_FLAGS& KeysPopupFlags() {
    static KEYS_POPUP_FLAGS flags;
    return flags;
}

KEYS_PLACEMENT_STATE& KeysPlacementState(PREF_PLACEMENT placement) {
    static KEYS_PLACEMENT_STATE states[2];
    return states[placement == PREF_PLACEMENT::ARENA ? 0 : 1];
}

}  // namespace UI
