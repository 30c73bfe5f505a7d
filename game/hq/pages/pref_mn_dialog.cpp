#include "hq/pages/pref_mn_dialog.h"

#include "preferences/keys_leave_check.h"

namespace UI {

PREF_MN_DIALOG::PREF_MN_DIALOG() : ART_MN_DIALOG(), PREF_DIALOG_PAGES(PREF_PLACEMENT::ARENA) {
    name = "PREF_MN_DIALOG";
    // The keys leave check opens a fresh one on the keys page.
    SetPrefDialogMaker(PREF_PLACEMENT::ARENA, [] { new PREF_MN_DIALOG(); });
    ShowOwnTab(preferencesButton);
    SelectInitialPage();
}

REMEMBERED_PAGE& PREF_MN_DIALOG::RememberedPage() {
    return PrefRememberedPage(PREF_PLACEMENT::ARENA);
}

}  // namespace UI
