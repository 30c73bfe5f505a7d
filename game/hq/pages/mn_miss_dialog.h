#pragma once

// The offline missions page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_mn_dialog.h"

namespace UI {

class MN_MISS_DIALOG : public ART_MN_DIALOG {
public:
    MN_MISS_DIALOG();
};

}  // namespace UI
