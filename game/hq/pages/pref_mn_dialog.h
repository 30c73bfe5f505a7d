#pragma once

// The arena's preferences dialog: the arena frame with its own tab pressed,
// over the five preferences pages of the arena placement and their tab
// strip; it reopens on the page shown last.

#include "hq/frames/art_mn_dialog.h"
#include "preferences/pref_dialog_pages.h"

namespace UI {

class PREF_MN_DIALOG : public ART_MN_DIALOG, public PREF_OPTION_CONTROLS, public PREF_DIALOG_PAGES {
public:
    PREF_MN_DIALOG();
    // The controls page, not the frame's list of controls.
    using PREF_DIALOG_PAGES::controls;
    int CanClose() override { return PagesCanClose(); }
    void OnClose() override { PagesOnClose(); }

    // The page shown last in the arena screens.
    static REMEMBERED_PAGE& RememberedPage();
};

}  // namespace UI
