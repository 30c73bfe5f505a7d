#pragma once

// What the world tells the arena's screens about its airfields: one was
// removed (a carrier's deck went), and a scene with its airfields changed
// camp. Raised through the RECEIVER<E> rings (base/events/receivers.h); a
// record lives only during its send.

#include <cstdint>

struct EVENT_DELETE_AIRFIELD {
    std::int32_t airfield = -1;
};

namespace UI {

// The scene (its index) now belongs to camp.
struct EVENT_LOBBY_CAPTURE_SCENE {
    std::int32_t scene = -1;
    std::int32_t camp = -1;
};

}  // namespace UI
