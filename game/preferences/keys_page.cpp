#include "preferences/keys_page.h"

#include "preferences/pref_services.h"

namespace UI {

PREF_KEYS::PREF_KEYS(PREF_CONTEXT& where) : PREF_PAGE(where) {
    PlaceLabel(CategoryPromptTYPE, 2082, 3, 96, 126, 27, true);
    PlaceLabel(CommandPromptTYPE, 2083, 3, 147, 140, 27);
    PlaceLabel(SchemePromptTYPE, 2088, 480, 96, 124, 27, true);
}

void PREF_KEYS::OnShow() {
    SetPageHelp(owner, "pref_keys.doc", "The Keys Screen.htm");
}

void PREF_KEYS::OnHide() {
    if (neverHidden == 0)
        CanLeave();
}

bool PREF_KEYS::CanLeave() {
    return PrefPopups().KeysCanLeave();
}

}  // namespace UI
