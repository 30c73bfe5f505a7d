/*
 * Builds the headquarters' message box on the shared dialog template, passing a null second
 * caption on as an empty string, which leaves one button.
 */
#include "ui/widgets/hq_variable_dialog.h"

namespace UI {

HQ_VARIABLE_DIALOG::HQ_VARIABLE_DIALOG(const char* message, const char* firstCaption,
                                       const char* secondCaption)
    : T_VARIABLE_DIALOG<HQ_BUTTON_SPEC_100x31>(message, firstCaption,
                                               secondCaption != nullptr ? secondCaption : "", 1) {
    background = TEXTURE_DESC("GUI_\\HQ_Pod.JPG", "", 0.25f, 0.25f, 0.75f, 0.75f, 255);
}

}  // namespace UI
