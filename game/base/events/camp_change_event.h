#pragma once

// The player chose the camp to fight for on the arena's strategic map. The
// screens raise it through the RECEIVER<E> rings (receivers.h); the running
// mission, below the screens, receives it and rebuilds its friend and enemy
// lists for the camp.

#include <cstdint>

namespace UI {

struct EVENT_LOBBY_CHANGE_CAMP {
    std::int32_t camp = -1;
};

}  // namespace UI
