#pragma once

// The arena screens' and the in-flight menus' reaction to the arena's
// shut-down: from its construction to its destruction,
// EVENT_MISSION_SHUT_DOWN closes every open dialog and sets the session's
// screenExitCode to 1211, so the steps leave the arena.

#include "base/events/receivers.h"
#include "net/client/arena_events.h"

namespace UI {

class TERMINATE_ALL_DIALOGS : public GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN> {
public:
    static constexpr int kShutDownExitCode = 1211;

    void Receive(NET::EVENT_MISSION_SHUT_DOWN& event) override;
};

}  // namespace UI
