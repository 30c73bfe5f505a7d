/*
 * Holds the interface's destructor and the lookup that tests installation before using it.
 */
#include "mission/network/chat_network.h"

#include "base/interfaces.h"

MISSION_CHAT_NETWORK::~MISSION_CHAT_NETWORK() = default;

MISSION_CHAT_NETWORK* ChatNetwork() {
    return GAME::IsInstalled<MISSION_CHAT_NETWORK>() ? &GAME::Use<MISSION_CHAT_NETWORK>() : nullptr;
}
