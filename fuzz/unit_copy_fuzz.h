#pragma once

// The network copies of ground units and ships as their state records
// arrive: the bytes after the creation record are handed to the copy one
// state after another (the last one cut where the input ends); each state the
// copy takes is stepped and then checked.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/maths/vector.h"

namespace FUZZ {

inline bool Finite(const VECTOR3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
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
    }
}

}  // namespace FUZZ
