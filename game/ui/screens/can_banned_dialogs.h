#pragma once

// The ban reaction a screen inherits: from its construction to its
// destruction, a ban of this player (EVENT_BANNED_PLAYER from the game
// client) closes every open dialog and sets the session's screenExitCode to
// 2, so the steps take the player back one stage.

#include "base/events/receivers.h"
#include "net/client/arena_events.h"

namespace UI {

class CAN_BANNED_DIALOGS : public GAME::RECEIVER<NET::EVENT_BANNED_PLAYER> {
public:
    void Receive(NET::EVENT_BANNED_PLAYER& event) override;
};

}  // namespace UI
