#pragma once

// The lobby's preferences dialog: the lobby frame with its PREFERENCES
// button pressed and disabled, over the five preferences pages of the lobby
// placement and their tab strip; it reopens on the page the lobby showed last.

#include "lobby/frame/zak2_dialog.h"
#include "preferences/pref_dialog_pages.h"

namespace UI {

class PREF_LB_DIALOG : public ZAK2_DIALOG, public PREF_OPTION_CONTROLS, public PREF_DIALOG_PAGES {
public:
    PREF_LB_DIALOG();
    // The controls page, not the frame's list of controls.
    using PREF_DIALOG_PAGES::controls;
    int CanClose() override { return PagesCanClose(); }
    void OnClose() override { PagesOnClose(); }

    // The page shown last in the lobby.
    static REMEMBERED_PAGE& RememberedPage();
};

}  // namespace UI
