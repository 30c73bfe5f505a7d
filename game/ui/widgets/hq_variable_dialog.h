#pragma once

// The headquarters' message box (also the film-saving box's): the message
// over the centre half of the "HQ_Pod" plate with one or two grey HQ
// buttons; the pressed one's number is the last message-box answer.

#include "dialogs/message_dialog.h"
#include "ui/widgets/hq_controls.h"

namespace UI {

class HQ_VARIABLE_DIALOG : public T_VARIABLE_DIALOG<HQ_BUTTON_SPEC_100x31> {
public:
    // An empty second caption: one button.
    HQ_VARIABLE_DIALOG(const char* message, const char* firstCaption, const char* secondCaption);
};

}  // namespace UI
