/*
 * Turns a null second caption into an empty one before the base dialog sees it, then sets the
 * wizard's colour.
 */
#include "arena_setup/wizard/na_message_box.h"

namespace UI {

NA_VARIABLE_DIALOG::NA_VARIABLE_DIALOG(const char* message, const char* firstCaption,
                                       const char* secondCaption)
    : T_VARIABLE_DIALOG<NA_BUTTON_SPEC_100x31>(message, firstCaption,
                                               secondCaption != nullptr ? secondCaption : "", 1) {
    colour = kColour;
}

}  // namespace UI
