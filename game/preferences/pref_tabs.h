#pragma once

// The preferences dialog's tab strip: Audio, Video, Controls, Keys and
// Miscellaneous, 92 x 20 at y 50, on the help texture; it remembers the page
// shown last in its placement. The dialog calls SelectInitialPage once its
// pages and the strip are built.

#include "preferences/pref_state.h"
#include "ui/options/tab_strip.h"

namespace UI {

class PREF_VIDEO;
class PREF_KEYS;

// The close check of a preferences dialog: the video page's leave check
// (unapplied settings), then the keys page's (unsaved keys), which is not
// asked when the video one refuses; 1 lets it close.
int PrefPagesCanClose(PREF_VIDEO& video, PREF_KEYS& keys);

class PREF_TABS : public TAB_ {
public:
    PREF_TABS(SUBDIALOG& audio, SUBDIALOG& video, SUBDIALOG& controls, SUBDIALOG& keys,
              SUBDIALOG& miscellaneous, PREF_PLACEMENT placement);

    TAB_BUTTON AudioTabTYPE;
    TAB_BUTTON VideoTabTYPE;
    TAB_BUTTON ControlsTabTYPE;
    TAB_BUTTON KeysTabTYPE;
    TAB_BUTTON MiscellaneousTabTYPE;
};

}  // namespace UI
