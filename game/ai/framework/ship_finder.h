#pragma once

// How the computer pilots find the ships they attack. The ships are units
// of a module above the pilots' reach: the shell installs the ships'
// answer over them.

#include <cstdint>

#include "ai/framework/unit.h"

namespace AI {

struct SHIP_FINDER {
    static constexpr const char* kInterfaceName = "SHIP_FINDER";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SHIP_FINDER() = default;

    // The active ship nearest to the point (by its squared distance across
    // the ground; the first found wins a tie) among the ships that are
    // ground targets, whose side bits meet sideMask, that are not exclude
    // and whose group is not exclude's (exclude itself when it has none);
    // null when none.
    virtual UNITI* FindNearestShipUnit(const VECTOR3& point, std::uint32_t sideMask,
                                       const UNITI* exclude) = 0;
};

}  // namespace AI
