#include "lobby/frame/pref_lb_dialog.h"

#include "preferences/keys_leave_check.h"

namespace UI {

PREF_LB_DIALOG::PREF_LB_DIALOG()
    : ZAK2_DIALOG(LOBBY_TAB::Preferences), PREF_DIALOG_PAGES(PREF_PLACEMENT::LOBBY) {
    name = "PREF_LB_DIALOG";
    // The keys leave check opens a fresh one on the keys page.
    SetPrefDialogMaker(PREF_PLACEMENT::LOBBY, [] { new PREF_LB_DIALOG(); });
    SelectInitialPage();
}

REMEMBERED_PAGE& PREF_LB_DIALOG::RememberedPage() {
    return PrefRememberedPage(PREF_PLACEMENT::LOBBY);
}

}  // namespace UI
