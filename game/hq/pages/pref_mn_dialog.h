#pragma once

// The arena's preferences dialog: the arena frame with its own tab pressed,
// over the five preferences pages of the arena placement and their tab
// strip; it reopens on the page shown last.

#include "hq/frames/art_mn_dialog.h"
#include "preferences/audio_page.h"
#include "preferences/controls_page.h"
#include "preferences/keys_page.h"
#include "preferences/misc_page.h"
#include "preferences/pref_tabs.h"
#include "preferences/video_page.h"

namespace UI {

class PREF_MN_DIALOG : public ART_MN_DIALOG, public PREF_OPTION_CONTROLS {
public:
    using AUDIO = PREF_AUDIO;
    using VIDEO = PREF_VIDEO;
    using CONTROLS = PREF_CONTROLS;
    using KEYS = PREF_KEYS;
    using MISCELLANEOUS = PREF_MISCELLANEOUS;
    using Tab2TYPE = PREF_TABS;

    PREF_MN_DIALOG();
    // The shown video or keys page's leave check.
    int CanClose() override { return PrefPagesCanClose(video, keys); }

    // The page shown last in the arena screens.
    static REMEMBERED_PAGE& RememberedPage();

    PREF_CONTEXT context{PREF_PLACEMENT::ARENA};
    AUDIO audio{context};
    VIDEO video{context};
    CONTROLS controls{context};
    KEYS keys{context};
    MISCELLANEOUS miscellaneous{context};
    Tab2TYPE tabs{audio, video, controls, keys, miscellaneous, PREF_PLACEMENT::ARENA};
};

}  // namespace UI
