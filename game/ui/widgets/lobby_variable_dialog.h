#pragma once

// The lobby screens' message box: the message's lines over the "Vn_Podl"
// plate with one or two skinned game buttons (numbered 1 and 2, the first
// under the mouse); the pressed one's number is the program's last
// message-box answer, which opening the box resets to 0. The trace and the
// screen probe name it "LOBBY_VARIABLE_DIALOG".

#include "dialogs/message_dialog.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class LOBBY_VARIABLE_DIALOG : public T_VARIABLE_DIALOG<BUTTON_SPEC_100x31> {
public:
    // An empty second caption: one button.
    LOBBY_VARIABLE_DIALOG(const char* message, const char* firstCaption, const char* secondCaption);
};

}  // namespace UI
