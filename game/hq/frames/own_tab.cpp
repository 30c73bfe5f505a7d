/*
 * Puts a tab button into its pressed look, then disables it.
 */
#include "hq/frames/own_tab.h"

namespace UI {

void ShowOwnTab(BUTTON_TEXTURED& button) {
    button.SetPressed(1, 0, 0);
    button.Enable(0);
}

}  // namespace UI
