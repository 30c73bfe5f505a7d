// The planes a lost airfield or captured scene moves: every plane in the
// world and the player's plane, each known by its unit handle.

#include <algorithm>

#include "ai/framework/unit_tree.h"
#include "net/client/game_client.h"
#include "planes/core/player_plane.h"
#include "sortie/world/program_scene_capture.h"
#include "world/terrain_world/airfields.h"

namespace SORTIE {

namespace {

// Handles travel as int and are turned back to unsigned here, so one above the int range still
// matches: 0x80000001 is listed as -2147483647 and looked up as 0x80000001. A unit that is not a
// plane gives null.
PLANES::PLANE* PlaneOf(int id) {
    return dynamic_cast<PLANES::PLANE*>(AI::UNIT_TREE::Find(static_cast<std::uint32_t>(id)));
}

// The airfield and spot are copied, so FreeSpot can still use them after the plane's own selection
// has been dropped.
MISSION_LOOP::CAPTURE_PLANE CapturePlane(const PLANES::PLANE& plane) {
    MISSION_LOOP::CAPTURE_PLANE listed;
    listed.id = static_cast<int>(plane.Handle());
    listed.replica = plane.IsRemote();
    listed.computer = !plane.IsHuman();
    listed.player = &plane == PLANES::PLAYER_PLANE::Current();
    listed.airfield = plane.Airfield() != nullptr ? plane.Airfield()->id : -1;
    listed.spot = plane.Spot();
    listed.parkingClass = plane.SizeClass();
    return listed;
}

}  // namespace

std::vector<MISSION_LOOP::CAPTURE_PLANE> PROGRAM_SCENE_CAPTURE_HOST::Planes() {
    std::vector<PLANES::PLANE*> planes = PLANES::PLANE::InWorldPlanes();
    PLANES::PLANE* player = PLANES::PLAYER_PLANE::Current();
    // The player's plane may be outside the world and is then added; the search keeps it from
    // being listed twice.
    if (player != nullptr && std::find(planes.begin(), planes.end(), player) == planes.end())
        planes.push_back(player);
    std::vector<MISSION_LOOP::CAPTURE_PLANE> listed;
    for (const PLANES::PLANE* plane : planes)
        if (plane->Handle() != 0)
            listed.push_back(CapturePlane(*plane));
    return listed;
}

void PROGRAM_SCENE_CAPTURE_HOST::DropSelection(int plane) {
    if (PLANES::PLANE* found = PlaneOf(plane))
        found->DropAirfieldSelection();
}

// Takes one path or the other: with a client the release is queued as a record, without one the
// airfield frees the spot directly.
void PROGRAM_SCENE_CAPTURE_HOST::FreeSpot(const MISSION_LOOP::CAPTURE_PLANE& plane) {
    TERRAIN_WORLD::AIRFIELD* airfield = TERRAIN_WORLD::FindAirfieldById(plane.airfield);
    if (airfield == nullptr || plane.spot < 0)
        return;
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().QueueCode24Record(plane.airfield, plane.spot, plane.parkingClass);
    else
        airfield->FreeSpots(plane.spot, plane.parkingClass);
}

// Success is read from the plane's airfield after the selection. A plane that can no longer be
// found counts as a failure.
bool PROGRAM_SCENE_CAPTURE_HOST::SelectAirfieldAgain(int plane) {
    PLANES::PLANE* found = PlaneOf(plane);
    if (found == nullptr)
        return false;
    found->SelectAirfield(-1, -1, PLANES::PLANE::kLandAirfields);
    return found->Airfield() != nullptr;
}

}  // namespace SORTIE
