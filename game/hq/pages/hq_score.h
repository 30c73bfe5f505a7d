#pragma once

// The headquarters' scores page, bare until its screen lands: the frame alone under
// the page's name, its own tab button pressed and disabled.

#include "hq/frames/art_hq_dialog.h"

// Named as the scores screen that replaces it is.
class hq_score : public UI::ART_HQ_DIALOG {
public:
    hq_score();
};
