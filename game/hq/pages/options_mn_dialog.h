#pragma once

// The arena options screen: the arena frame with the options dialog's body
// (game/arena_setup) in it, its own tab button pressed and disabled.

#include "arena_setup/options/arena_options.h"
#include "hq/frames/art_mn_dialog.h"

namespace UI {

class OPTIONS_MN_DIALOG : public ART_MN_DIALOG, public ARENA_OPTIONS {
public:
    OPTIONS_MN_DIALOG();

    BODY body;
};

}  // namespace UI
