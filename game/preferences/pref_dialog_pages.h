#pragma once

// The body both preferences dialogs share, a base made right after their
// frame: the placement's context, the five pages and the tab strip, in that
// order, and the dialog's close check. The placements' dialogs (the arena's
// PREF_MN_DIALOG, the lobby's PREF_LB_DIALOG) press and disable their
// frame's own button and then call SelectInitialPage.

#include "preferences/audio_page.h"
#include "preferences/controls_page.h"
#include "preferences/keys_page.h"
#include "preferences/misc_page.h"
#include "preferences/pref_tabs.h"
#include "preferences/video_page.h"

namespace UI {

class PREF_DIALOG_PAGES {
public:
    using AUDIO = PREF_AUDIO;
    using VIDEO = PREF_VIDEO;
    using CONTROLS = PREF_CONTROLS;
    using KEYS = PREF_KEYS;
    using MISCELLANEOUS = PREF_MISCELLANEOUS;
    using Tab2TYPE = PREF_TABS;

    explicit PREF_DIALOG_PAGES(PREF_PLACEMENT where);
    virtual ~PREF_DIALOG_PAGES() = default;
    PREF_DIALOG_PAGES(const PREF_DIALOG_PAGES&) = delete;
    PREF_DIALOG_PAGES& operator=(const PREF_DIALOG_PAGES&) = delete;

    // The video page's leave check, then the keys page's (not asked when the
    // video one refuses); 1 lets the dialog close.
    int PagesCanClose() { return PrefPagesCanClose(video, keys); }
    // The dialog's close (not forced): the video page's close handler.
    void PagesOnClose() { video.OnDialogClose(); }
    // Hides every page and shows the one shown last in the placement.
    void SelectInitialPage() { tabs.SelectInitialPage(); }

private:
    // The combo boxes' look of the placement while the pages are built.
    [[maybe_unused]] int lookSet_;

public:
    PREF_CONTEXT context;
    AUDIO audio{context};
    VIDEO video{context};
    CONTROLS controls{context};
    KEYS keys{context};
    MISCELLANEOUS miscellaneous{context};
    Tab2TYPE tabs;
};

}  // namespace UI
