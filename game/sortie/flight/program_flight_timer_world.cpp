/*
 * Gathers what the flight's timers ask about the player, the arena, the view and the status block.
 * Player and Arena build a fresh snapshot at each call and fill it only as far as the program has
 * something to tell, so the fields not reached keep their defaults. Status block and controls are
 * looked up anew each time, and a null one gives false or no work.
 */
#include "sortie/flight/program_flight_timer_world.h"

#include "cockpit/view_state.h"
#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "defs/game_def.h"
#include "defs/shared_status_block.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_control_input.h"
#include "mission/player/player_flight.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"

namespace SORTIE {

namespace {

std::string KeysOf(int command) {
    return GAME::KeysTextOfCommand(GAME::FindFlightCommand(command)).c_str();
}

// The plane's state flag 4 (its pilot lost) shows it damaged.
constexpr std::uint32_t kDamagedFlag = 4;

}  // namespace

std::string PROGRAM_FLIGHT_TIMER_WORLD::ExitConfirmKeyName() {
    return KeysOf(GAME::FLIGHT_KEYS::kExitRequestCommand);
}

std::string PROGRAM_FLIGHT_TIMER_WORLD::ServiceKeyName() {
    return KeysOf(GAME::FLIGHT_KEYS::kServiceCommand);
}

MISSION_LOOP::TIMER_PLAYER PROGRAM_FLIGHT_TIMER_WORLD::Player() {
    MISSION_LOOP::TIMER_PLAYER player;
    MISSION_LOOP::PLAYER_PLANES& planes = GAME::Use<MISSION_LOOP::PLAYER_PLANES>();
    INTERFACE_OBJECT* object = planes.PlayerObject();
    if (object == nullptr)
        return player;
    player.exists = true;
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    // Both tests must hold before the plane is read. Otherwise the object is tried as a parachute
    // target, and one that is neither leaves only exists set.
    if (planes.PlayerIsPlane() && plane != nullptr) {
        player.plane = true;
        player.flightState = plane->flightState;
        player.stateFlags = plane->stateFlags;
        // Tests the one bit: flags 6 give 4 and count as damaged, flags 3 give 0 and do not.
        player.damaged = (plane->stateFlags & kDamagedFlag) != 0;
        player.speed = plane->groundSpeed;
    } else if (const auto* target = dynamic_cast<const PLANES::PARACHUTE_TARGET*>(object)) {
        // Health of exactly 0 already counts as damaged; flight state, flags and speed stay at
        // their defaults for a parachutist.
        player.damaged = target->Owner().Health() <= 0.0f;
    }
    return player;
}

MISSION_LOOP::TIMER_ARENA PROGRAM_FLIGHT_TIMER_WORLD::Arena() {
    MISSION_LOOP::TIMER_ARENA arena;
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return arena;
    arena.type = definition->type;
    arena.tournamentActive = definition->tournamentActive != 0;
    arena.startDelayMinutes = definition->startDelay;
    arena.shootDelayMinutes = definition->shootDelay;
    std::uint32_t start = 0;
    // The start is taken over only when the call reports one, so a start of 0 stays distinct from
    // an unknown one through tournamentStartKnown.
    if (GAME::Use<PLANES::PLANE_WORLD>().TournamentStart(start)) {
        arena.tournamentStartKnown = true;
        arena.tournamentStart = static_cast<std::int32_t>(start);
    }
    return arena;
}

int PROGRAM_FLIGHT_TIMER_WORLD::ViewMode() {
    return COCKPIT::View().mode;
}

bool PROGRAM_FLIGHT_TIMER_WORLD::HasMailbox() {
    return mission_.StatusBlock() != nullptr;
}

void PROGRAM_FLIGHT_TIMER_WORLD::PollMailbox() {
    SHARED_STATUS_BLOCK* block = mission_.StatusBlock();
    if (block == nullptr)
        return;
    const int published = block->Publish();
    // Only successful publishes are counted, and only the first is logged: results 0, 1, 1 log at
    // the second poll and stay quiet at the third.
    if (published != 0 && ++statusPublished_ == 1)
        DebugLogPrintf(nullptr, "Status block published in slot %i\n", block->SlotIndex());
}

bool PROGRAM_FLIGHT_TIMER_WORLD::BailOutPending() {
    const MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    return controls != nullptr && controls->BailOutPending();
}

}  // namespace SORTIE
