#include "planes/crew/paratrooper_traffic.h"

#include "net/client/game_client.h"

namespace PLANES {

namespace {

NET::VNET* SendingClient() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && !client->StopSending() && !client->AiHost() ? client : nullptr;
}

}  // namespace

void SendParatroopersSpent(int side, int count) {
    NET::VNET* client = SendingClient();
    if (client == nullptr)
        return;
    for (int i = 0; i < count; ++i) client->Batches().QueueCargoSpent(side);
}

bool SendParatrooperPoint(int side, const VECTOR3& position) {
    NET::VNET* client = SendingClient();
    if (client == nullptr)
        return false;
    const float point[3] = {position.x, position.y, position.z};
    client->Batches().QueueLegionPoint(point, side);
    return true;
}

}  // namespace PLANES
