#include "sortie/world/program_flight_network.h"

#include "cockpit/view_state.h"
#include "net/client/game_client.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/program_start_airfields.h"
#include "sortie/world/program_airfield_answers.h"

namespace SORTIE {

void PROGRAM_FLIGHT_NETWORK::BeginMission() {
    PROGRAM_MISSION_NETWORK::BeginMission();
    PLANES::ProgramStartAirfields().ClearRequest();
}

void PROGRAM_FLIGHT_NETWORK::UnqueuePlayerPlane() {
    NET::VNET* client = NET::VNET::Instance();
    if (client != nullptr && PLANES::PLAYER_PLANE::Current() != nullptr)
        client->Batches().UnqueuePlane(PLANES::PLAYER_PLANE::Current());
}

// The player's plane's state is sent here alone: the replication's tick
// pass only announces it. Under the canopy the player's object is the
// parachutist, which has no network record: the plane left behind sends
// nothing as the player's.
void PROGRAM_FLIGHT_NETWORK::QueuePlayerPlaneState(bool outsideView) {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr || !PlayerIsPlane())
        return;
    if (plane->Number() >= 0)
        plane->SendNetState(outsideView, -1);
    else if (!plane->CreationSent())
        plane->SendCreateMessage();
}

int PROGRAM_FLIGHT_NETWORK::ViewMode() {
    return COCKPIT::View().mode;
}

bool PROGRAM_FLIGHT_NETWORK::PlayerHasNetworkNumber() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr && plane->Number() >= 0;
}

void PROGRAM_FLIGHT_NETWORK::CarryOutAirfieldAnswers() {
    static PROGRAM_AIRFIELD_ANSWERS answers;
    MISSION_LOOP::CarryOutAirfieldAnswers(PLANES::ProgramStartAirfields(), answers);
}

}  // namespace SORTIE
