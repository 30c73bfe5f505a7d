/*
 * Send passes the bytes on without repeating CanSend's three tests, so a caller that must respect
 * them has to ask CanSend first.
 */
#include "mission/hosts/network_flight_end_messages.h"

#include "base/interfaces.h"
#include "net/network_client.h"

namespace MISSION_LOOP {

bool NETWORK_FLIGHT_END_MESSAGES::CanSend() {
    NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
    return network.GameClientExists() && !network.SendingStopped() && !network.SendingSuspended();
}

void NETWORK_FLIGHT_END_MESSAGES::Send(const std::uint8_t* bytes, int length) {
    GAME::Use<NETWORK_CLIENT>().Send(bytes, length);
}

}  // namespace MISSION_LOOP
