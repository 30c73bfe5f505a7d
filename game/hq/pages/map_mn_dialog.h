#pragma once

// The arena's strategic map page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_mn_dialog.h"

namespace UI {

class MAP_MN_DIALOG : public ART_MN_DIALOG {
public:
    MAP_MN_DIALOG(int entering, int focus);
};

}  // namespace UI
