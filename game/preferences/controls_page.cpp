#include "preferences/controls_page.h"

namespace UI {

PREF_CONTROLS::PREF_CONTROLS(PREF_CONTEXT& where) : PREF_PAGE(where) {
    PlaceLabel(StickPromptTYPE, 2036, 88, 100, 78, 27);
    PlaceLabel(RudderPromptTYPE, 2042, 88, 203, 78, 27);
    PlaceLabel(ThrottlePromptTYPE, 2045, 88, 276, 78, 27);
    PlaceLabel(KeyboardPromptTYPE, 2047, 88, 355, 297, 27);
}

void PREF_CONTROLS::OnShow() {
    SetPageHelp(owner, "pref_controls.doc", "The Controls Screen.htm");
}

}  // namespace UI
