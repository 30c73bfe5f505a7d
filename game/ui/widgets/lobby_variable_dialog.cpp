/*
 * Builds the lobby's message box on the shared dialog template, turning a null second caption into
 * an empty one, then sets its name and full-size plate.
 */
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {

LOBBY_VARIABLE_DIALOG::LOBBY_VARIABLE_DIALOG(const char* message, const char* firstCaption,
                                             const char* secondCaption)
    : T_VARIABLE_DIALOG<BUTTON_SPEC_100x31>(message, firstCaption,
                                            secondCaption != nullptr ? secondCaption : "", 1) {
    name = "LOBBY_VARIABLE_DIALOG";
    background = TEXTURE_DESC("GUI_\\Vn_Podl.JPG", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
}

}  // namespace UI
