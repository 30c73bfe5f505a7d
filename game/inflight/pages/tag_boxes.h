#pragma once

// A tag part's box and label on the tags and film data pages, and the
// requested mask the ticks make.

#include <cstdint>

#include "inflight/menu/flight_controls.h"

namespace UI {

struct TAG_BOX {
    std::uint32_t bit;
    FLIGHT_CHECK_BOX* box;
    FLIGHT_STATIC_TEXT* label;
};

// The requested mask with the bit of each box the arena allows set by its
// tick; refused parts and bits without a box keep their requested state.
std::uint32_t TicksIntoMask(std::uint32_t requested, std::uint32_t allowed, const TAG_BOX* tags, int count);

}  // namespace UI
