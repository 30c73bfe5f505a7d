/*
 * Reports a network game whenever a game client exists and queues damage in that client's batch;
 * without a client the damage is dropped here.
 */
#include "shell/program_ground_services.h"

#include "net/client/batches.h"
#include "net/client/game_client.h"

namespace SHELL {

bool PROGRAM_GROUND_SERVICES::NetworkGame() {
    return NET::VNET::Instance() != nullptr;
}

void PROGRAM_GROUND_SERVICES::QueueDamage(int attacker, int objectNumber, int damage) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().QueueGroundObjectDamage(attacker, objectNumber, damage);
}

}  // namespace SHELL
