#pragma once

// The new-arena wizard's message box: the toolkit's message dialog with the
// wizard's 100 x 31 buttons (numbered 1 and 2, the first under the mouse)
// on the wizard's colour FF969682. Escape leaves it open: only a button
// answers, through UI::MessageDialogAnswer().

#include "arena_setup/wizard/na_controls.h"
#include "dialogs/message_dialog.h"

namespace UI {

class NA_VARIABLE_DIALOG : public T_VARIABLE_DIALOG<NA_BUTTON_SPEC_100x31> {
public:
    static constexpr unsigned kColour = 0xFF969682u;

    // An empty (or null) second caption: one button.
    NA_VARIABLE_DIALOG(const char* message, const char* firstCaption, const char* secondCaption);
    int OnEscape() override { return 0; }
};

}  // namespace UI
