/*
 * Connects the tank groups to the game client for sending and to the map grid and reports for
 * naming. Every send asks SendingClient afresh, so nothing is queued or sent while there is no
 * client or its sending is stopped.
 */
#include "sortie/world/program_tank_group_session.h"

#include "hud/map_coords.h"
#include "net/client/game_client.h"

namespace SORTIE {

namespace {

// Holds the one condition shared by Online and both sends, so that they cannot disagree. The
// client may go between calls, so the pointer is fetched for each use and not stored.
NET::VNET* SendingClient() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && !client->StopSending() ? client : nullptr;
}

}  // namespace

bool PROGRAM_TANK_GROUP_SESSION::Online() const {
    return SendingClient() != nullptr;
}

void PROGRAM_TANK_GROUP_SESSION::ReportVisibility(int shown, int number) {
    if (NET::VNET* client = SendingClient())
        client->Batches().QueueGroupValue(shown, number);
}

void PROGRAM_TANK_GROUP_SESSION::SendSideText(const std::string& text, int side) {
    if (NET::VNET* client = SendingClient())
        client->SendCode66Text(text.c_str(), side);
}

// "" while no world names its size (the grid's texts would be a fatal error then).
std::string PROGRAM_TANK_GROUP_SESSION::MapText(const VECTOR3& position) {
    return MapGridAssigned() ? std::string(MapCoordToText(position)) : std::string();
}

std::string PROGRAM_TANK_GROUP_SESSION::SideName(int side) {
    return reports_.SideName(side);
}

}  // namespace SORTIE
