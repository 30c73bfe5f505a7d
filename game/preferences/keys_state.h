#pragma once

// What the keys page shares beyond its life: the flags the page and its
// popups hand each other (one set for both placements, each set by one side
// and read and cleared by the other) and each placement's own state (the
// category items' contexts and categories, the scheme chosen and not yet
// loaded, the leave check's flags).

#include <vector>

#include "core/text/strings.h"
#include "preferences/pref_state.h"

namespace UI {

struct KEYS_POPUP_FLAGS {
    // Set by the key definition popup after it changed the layout.
    int listReload = 0;
    // Set by the name popups (new, save as) when they close or save.
    int namePopupDone = 0;
    int deleteDone = 0;
    int checkDone = 0;
    // Set by the save warning when the player discards the changes.
    int discard = 0;
};
KEYS_POPUP_FLAGS& KeysPopupFlags();

struct KEYS_PLACEMENT_STATE {
    // One entry per element of the category combo.
    std::vector<int> itemContexts;
    std::vector<int> itemCategories;
    CORE::STRING pendingScheme;
    // Set while the leave check's save warning is open; its answer given.
    int warningOpen = 0;
    int answered = 0;
};
KEYS_PLACEMENT_STATE& KeysPlacementState(PREF_PLACEMENT placement);

}  // namespace UI
