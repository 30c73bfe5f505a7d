/*
 * Passes road car damage to the running client's batch; both methods fetch the client afresh on
 * each call, so it may come and go between them.
 */
#include "units/roadcars/net_roadcar_session.h"

#include "net/client/game_client.h"

namespace AI {

bool NET_ROADCAR_SESSION::Online() const {
    const NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && !client->StopSending();
}

void NET_ROADCAR_SESSION::ReportDamage(std::uint32_t target, int attackerPlayer, int damage) {
    NET::VNET* client = NET::VNET::Instance();
    if (client != nullptr && !client->StopSending())
        client->Batches().QueueUnitDamage(attackerPlayer, static_cast<int>(target), damage);
}

}  // namespace AI
