#pragma once

// The arena's preferences page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_mn_dialog.h"

namespace UI {

class PREF_MN_DIALOG : public ART_MN_DIALOG {
public:
    PREF_MN_DIALOG();
};

}  // namespace UI
