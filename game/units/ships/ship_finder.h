#pragma once

// The ships of the mission as the pilots find them (`SHIP_FINDER`): the
// single ships and the members of groups that float and are ground
// targets. The shell installs it.

#include <cstdint>

#include "ai/framework/ship_finder.h"

namespace AI {

class SHIP_MEMBER;
class SHIP_MISSION_KIND;

// The nearest ship of the kind's as SHIP_FINDER describes it; null when none.
SHIP_MEMBER* FindNearestShip(const SHIP_MISSION_KIND& ships, const VECTOR3& point, std::uint32_t sideMask,
                             const UNITI* exclude);

class MISSION_SHIP_FINDER final : public SHIP_FINDER {
public:
    explicit MISSION_SHIP_FINDER(const SHIP_MISSION_KIND& ships) : ships_(ships) {}
    UNITI* FindNearestShipUnit(const VECTOR3& point, std::uint32_t sideMask, const UNITI* exclude) override;

private:
    const SHIP_MISSION_KIND& ships_;
};

}  // namespace AI
