/*
 * Gives the keyboard popups their shared frame and sets caption, colours and position of their
 * texts and buttons.
 */
#include "preferences/key_popups_look.h"

#include "dialogs/drawing.h"
#include "preferences/pref_page.h"

namespace UI {

// The right and bottom edges are inclusive, hence the minus 1: x 150 with width 500 ends at 649.
KEY_POPUP_DIALOG::KEY_POPUP_DIALOG(int x, int y, int w, int h)
    : PREF_POPUP_DIALOG(RECT{x, y, x + w - 1, y + h - 1}) {
    borderColour = 0xFF000000u;
    background = TEXTURE_DESC("GUI_\\main_pod.jpg", "", 0.4925f, 0.12666667f, 0.88875f, 0.45f, 255);
}

void PlacePopupText(PREF_OPTION_CONTROLS::TEXT& text, const char* caption, int x, int y, int w, int h,
                    int alignment) {
    text.SetText(caption);
    text.colour = 0;
    text.textColour = 15;
    text.SetAlignment(alignment);
    Place(text, x, y, w, h);
}

void PlacePopupButton(PREF_OPTION_CONTROLS::BUTTON_& button, const char* caption, int x, int y, int w,
                      int h) {
    button.SetText(caption);
    Place(button, x, y, w, h);
}

}  // namespace UI
