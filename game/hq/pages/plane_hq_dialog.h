#pragma once

// The plane-arming page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_hq_dialog.h"

namespace UI {

class PLANE_HQ_DIALOG : public ART_HQ_DIALOG {
public:
    explicit PLANE_HQ_DIALOG(int entering);
};

}  // namespace UI
