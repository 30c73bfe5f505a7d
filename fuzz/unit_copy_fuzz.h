#pragma once

// The network copies of ground units and ships as their state records
// arrive: the bytes after the creation record are handed to the copy one
// state after another (the last one cut where the input ends); each state the
// copy takes is stepped and then checked, and its shown place is eased
// toward the state at ages over the blend's whole range (and at a clock that
// went back), checked after each.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/events/game_clock.h"
#include "core/maths/vector.h"

namespace FUZZ {

inline bool Finite(const VECTOR3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The copy's blend at the state's ages on the game's frame clock: the first
// frame, a frame later, the fine blend's end, beyond the coarse blend's end,
// and a frame before the state (a re-based clock); the clock then moves on
// a frame for the next state.
template <class COPY, class CHECK>
void BlendAtAges(COPY& copy, CHECK stateIsSound) {
    std::uint32_t& clock = GAME::GAME_TIME::State().frameTime;
    const std::uint32_t start = clock;
    for (const std::uint32_t age : {0u, 20u, 2000u, 12000u, 0u - 20u}) {
        clock = start + age;
        copy.NetBlend();
        if (!stateIsSound())
            __builtin_trap();
    }
    clock = start + 20;
}

template <class COPY, class CHECK>
void FeedNetStates(COPY& copy, const std::uint8_t* data, std::size_t size, std::size_t creationBytes,
                   std::size_t stateBytes, CHECK stateIsSound) {
    for (std::size_t at = creationBytes; at < size; at += stateBytes) {
        if (!copy.ApplyNetState(data + at, static_cast<int>(size - at)))
            continue;
        copy.NetStep();
        if (!stateIsSound())
            __builtin_trap();
        BlendAtAges(copy, stateIsSound);
    }
}

}  // namespace FUZZ
