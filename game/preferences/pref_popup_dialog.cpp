/*
 * Lays the veil after the base's own after-controls step, so it also covers whatever that step
 * draws.
 */
#include "preferences/pref_popup_dialog.h"

#include "dialogs/drawing.h"

namespace UI {

PREF_POPUP_DIALOG::PREF_POPUP_DIALOG(const RECT& rect) : BORDERED_DIALOG(rect) {}

void PREF_POPUP_DIALOG::AfterControlsDrawn(int flag) {
    BORDERED_DIALOG::AfterControlsDrawn(flag);
    FillRect(kVeilColour, ScreenRect());
}

}  // namespace UI
