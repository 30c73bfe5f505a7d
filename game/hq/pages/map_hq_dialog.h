#pragma once

// The headquarters' map page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_hq_dialog.h"

namespace UI {

class MAP_HQ_DIALOG : public ART_HQ_DIALOG {
public:
    explicit MAP_HQ_DIALOG(int entering);
};

}  // namespace UI
