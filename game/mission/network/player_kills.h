#pragma once

// The player's kill tally of a mission: the planes and tanks the player's
// own reports credited him with, the buildings destroyed and the carrier
// hits. Zero when the mission is built; the mission's conditions read it.

#include <cstdint>

namespace MISSION_LOOP {

struct PLAYER_KILLS {
    std::int32_t planes = 0;
    std::int32_t tanks = 0;
    std::int32_t buildings = 0;
    std::int32_t carrierHits = 0;
};

}  // namespace MISSION_LOOP
