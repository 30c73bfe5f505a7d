// The server's answers to the spot requests (messages 23 and 93) on this
// client's planes. The player's start-airfield request is answered with a
// spot at the airfield it asked for: the wait ends with it and the network
// step moves the plane there.

#include "cockpit/hosts/program_combat_objects.h"
#include "mission/player/start_airfields.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/program_start_airfields.h"
#include "world/terrain_world/airfields.h"

namespace COCKPIT {

namespace {

// The queue names a plane by its address: only a live one of this client's
// is taken (a plane deleted while it waited is never touched).
PLANES::PLANE* LivePlane(const void* queued) {
    PLANES::PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player != nullptr && static_cast<const void*>(player) == queued)
        return player;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes())
        if (static_cast<const void*>(plane) == queued && !plane->IsRemote())
            return plane;
    return nullptr;
}

// The airfield of the player's outstanding start-airfield request (-1 none).
int AskedAirfield(const PLANES::PLANE& plane) {
    if (&plane != PLANES::PLAYER_PLANE::Current())
        return -1;
    const MISSION_LOOP::START_AIRFIELDS& choice = PLANES::ProgramStartAirfields();
    return choice.RequestedAirfield() >= 0 ? choice.RequestedAirfield() : choice.TargetAirfield();
}

}  // namespace

void PROGRAM_COMBAT_OBJECTS::StartSlotAnswered(const void* queued, int spot) {
    PLANES::PLANE* plane = LivePlane(queued);
    if (plane == nullptr || !plane->SpotRequested())
        return;
    if (const int asked = AskedAirfield(*plane); asked >= 0) {
        // A spot the airfield does not have counts as none.
        const TERRAIN_WORLD::AIRFIELD* airfield = TERRAIN_WORLD::FindAirfieldById(asked);
        plane->EndSpotWait(airfield != nullptr && spot >= 0 && spot < airfield->spotCount ? spot : -1);
        return;
    }
    plane->OnSpotAnswer(plane->Airfield() != nullptr ? plane->Airfield()->id : -1, spot);
}

}  // namespace COCKPIT
