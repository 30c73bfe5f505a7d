#pragma once

// The arena shut-down announcement kept for the steps: one receiver, made at
// the player's first entry into an arena and emptied at every later entry,
// holds the filled text of the last EVENT_MISSION_SHUT_DOWN. The steps open
// the arena-reset box with it after the arena was left, only when it is not
// empty. Destroyed when the game shuts down.

#include "base/events/receivers.h"
#include "core/text/strings.h"
#include "net/client/arena_events.h"

namespace UI {

class MISSION_SHUT_DOWN_INFO : public GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN> {
public:
    // Keeps the text, replacing an earlier one.
    void Receive(NET::EVENT_MISSION_SHUT_DOWN& event) override;

    CORE::STRING text;
};

// The instance, or null before the first entry and after the shut-down.
MISSION_SHUT_DOWN_INFO* ShutDownInfo();
// Entering an arena: makes the instance the first time, else empties its text.
MISSION_SHUT_DOWN_INFO& ShutDownInfoForArena();
void DestroyShutDownInfo();
// The kept text, "" when there is none.
const char* ShutDownText();

}  // namespace UI
