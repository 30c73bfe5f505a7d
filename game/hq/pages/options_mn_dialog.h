#pragma once

// The arena options page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_mn_dialog.h"

namespace UI {

class OPTIONS_MN_DIALOG : public ART_MN_DIALOG {
public:
    OPTIONS_MN_DIALOG();
};

}  // namespace UI
