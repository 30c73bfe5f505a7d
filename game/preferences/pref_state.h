#pragma once

// The preferences dialog's state per placement (the arena screens, the
// lobby): the page shown last, which outlives the dialog, and the working
// copy of the video settings while a dialog is open. A dialog makes one PREF_CONTEXT
// before its pages and hands it to each.

#include "preferences/video_settings.h"
#include "ui/options/tab_strip.h"

namespace UI {

class ART_HLP_DIALOG;

enum class PREF_PLACEMENT { ARENA, LOBBY };

// The page shown last in this placement (the audio page at first).
REMEMBERED_PAGE& PrefRememberedPage(PREF_PLACEMENT placement);

struct PREF_CONTEXT {
    explicit PREF_CONTEXT(PREF_PLACEMENT where) : placement(where) { pending.LoadFromConfig(); }

    PREF_PLACEMENT placement;
    // The video page's working copy; Apply commits it to the record.
    VIDEO_SETTINGS pending;
};

// The help of the page's dialog, when it has the help button's frame.
void SetPageHelp(DIALOG* owner, const char* textFile, const char* htmlFile);

// Combo-box list sizing after a fill: every item unless they do not fit
// between the list's top and y 589; then as many as fit, the scroller always drawn.
class COMBO_BOX;
void SizeComboList(COMBO_BOX& combo);

}  // namespace UI
