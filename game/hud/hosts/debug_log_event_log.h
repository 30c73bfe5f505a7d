#pragma once

// The game's event log until the screens' log lands: its lines go to the
// debug log only (the mission scripts' printed lines among them). The shell
// installs it.

#include "hud/event_log.h"

namespace HUD {

class DEBUG_LOG_EVENT_LOG : public GAME_EVENT_LOG {
public:
    void AddLine(const char* line) override;
};

}  // namespace HUD
