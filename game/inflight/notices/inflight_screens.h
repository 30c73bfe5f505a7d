#pragma once

// The program's screens' floor with the in-flight dialogs' notices: the
// arena-reset notice (UI::GAME_RESET_DIALOG) after leaving a reset arena;
// everything else as game/ui's floor answers it. The shell installs it.

#include "ui/game_box_screens.h"

namespace UI {

class INFLIGHT_SCREENS : public GAME_BOX_SCREENS {
public:
    void OpenGameReset(const char* text) override;
};

}  // namespace UI
