#include "sortie/flight/program_flight_timer_world.h"

#include "defs/shared_status_block.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_control_input.h"

namespace SORTIE {

bool PROGRAM_FLIGHT_TIMER_WORLD::HasMailbox() {
    return mission_.StatusBlock() != nullptr;
}

void PROGRAM_FLIGHT_TIMER_WORLD::PollMailbox() {
    SHARED_STATUS_BLOCK* block = mission_.StatusBlock();
    if (block == nullptr)
        return;
    const int published = block->Publish();
    if (published != 0 && ++statusPublished_ == 1)
        DebugLogPrintf(nullptr, "Status block published in slot %i\n", block->SlotIndex());
}

bool PROGRAM_FLIGHT_TIMER_WORLD::BailOutPending() {
    const MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    return controls != nullptr && controls->BailOutPending();
}

}  // namespace SORTIE
