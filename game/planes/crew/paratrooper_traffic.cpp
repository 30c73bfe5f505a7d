/*
 * Queues paratrooper and cargo events as records in the network client's batches. Each sender
 * first gets the client through one shared check; when that yields null nothing is queued, and the
 * two point senders answer false.
 */
#include "planes/crew/paratrooper_traffic.h"

#include <algorithm>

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
    // One record per paratrooper, so a count of zero or less queues nothing.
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

bool SendCargoPoint(const VECTOR3& position, const std::int32_t amounts[3]) {
    NET::VNET* client = SendingClient();
    if (client == nullptr)
        return false;
    constexpr std::int32_t kMostInRecord = 255;
    const float point[3] = {position.x, position.y, position.z};
    // Without the clamp a negative amount would go out beside a positive one.
    std::int32_t left[3] = {std::max(amounts[0], 0), std::max(amounts[1], 0), std::max(amounts[2], 0)};
    // Amounts 600, 0, 10 make three records: 255, 0, 10, then 255, 0, 0, then 90, 0, 0.
    while (left[0] > 0 || left[1] > 0 || left[2] > 0) {
        std::int32_t part[3];
        for (int kind = 0; kind < 3; ++kind) {
            part[kind] = std::min(left[kind], kMostInRecord);
            left[kind] -= part[kind];
        }
        // The amounts are passed in reverse order, index 2 first.
        client->Batches().QueueCargoPoint(point, part[2], part[1], part[0]);
    }
    // Also true when no amount was positive and nothing was queued.
    return true;
}

}  // namespace PLANES
