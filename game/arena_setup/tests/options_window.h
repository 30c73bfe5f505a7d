#pragma once

// The options dialog's body in a plain dialog, as the arena frame holds it.

#include "arena_setup/options/arena_options.h"
#include "dialogs/dialog.h"

namespace ARENA_SETUP_TESTS {

class OPTIONS_WINDOW : public UI::DIALOG, public UI::ARENA_OPTIONS {
public:
    OPTIONS_WINDOW() : DIALOG("ARENA_OPTIONS_WINDOW") { right = 799, bottom = 599; }
    BODY body;
};

// Opened as the arena frame opens it; CloseAllDialogs closes it.
inline OPTIONS_WINDOW& OpenOptions() {
    return *new OPTIONS_WINDOW();
}

}  // namespace ARENA_SETUP_TESTS
