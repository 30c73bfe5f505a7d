// The server's answers to the spot requests (messages 23 and 93) on this
// client's planes.

#include "cockpit/hosts/program_combat_objects.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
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

}  // namespace

void PROGRAM_COMBAT_OBJECTS::StartSlotAnswered(const void* queued, int spot) {
    PLANES::PLANE* plane = LivePlane(queued);
    if (plane == nullptr || !plane->SpotRequested())
        return;
    plane->OnSpotAnswer(plane->Airfield() != nullptr ? plane->Airfield()->id : -1, spot);
}

}  // namespace COCKPIT
