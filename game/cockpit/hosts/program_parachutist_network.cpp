// The parachutists in the network game: a local one registers with the
// session under its creation record when it is born and then sends its
// state record every 250 ms; another client's creation record makes its
// copy in the program's parachutist list, which follows the states its
// owner sends and goes when the server deletes it. The session's records
// keep the parachutist's serial, never a pointer: the list may end it first.

#include <cstdint>
#include <memory>

#include "cockpit/hosts/program_parachutist_network.h"

#include "cockpit/hosts/program_plane_network.h"
#include "net/client/game_client.h"
#include "net/session/net_objects.h"

namespace COCKPIT {

namespace {

PARACHUTER_NET_OBJECT* ParachuterObject(NET::OBJECT* object) {
    return dynamic_cast<PARACHUTER_NET_OBJECT*>(object);
}

}  // namespace

NETWORK_OBJECT_MAKERS::MADE PROGRAM_PLANE_NETWORK::MakeParachuter(int owner, const std::uint8_t* record,
                                                                  int length) {
    if (record == nullptr || length < PLANES::PARACHUTER::kCreationRecordSize)
        return {};
    // The record carries the owner's client byte.
    std::unique_ptr<PLANES::PARACHUTER> copy =
        PLANES::PARACHUTER::FromCreationRecord(record, static_cast<std::size_t>(length), owner & 0xFF);
    if (copy == nullptr)
        return {};
    MADE made;
    made.name = copy->Name();
    made.object = new PARACHUTER_NET_OBJECT(copy->Serial(), true);
    PLANES::Parachutists().Add(std::move(copy));
    return made;
}

bool PROGRAM_PLANE_NETWORK::RemoveParachuter(NET::OBJECT* object) {
    for (auto it = ownedParachuters_.begin(); it != ownedParachuters_.end(); ++it) {
        // Announced once: one the server let go is not announced again.
        if (it->second != nullptr && it->second.get() == object) {
            it->second.reset();
            return true;
        }
    }
    if (ParachuterObject(object) == nullptr)
        return false;
    delete object;
    return true;
}

void PROGRAM_PLANE_NETWORK::ReplicateParachutists(std::uint32_t now) {
    NET::VNET* client = NET::VNET::Instance();
    // The finished ones leave the session.
    for (auto it = ownedParachuters_.begin(); it != ownedParachuters_.end();) {
        if (PLANES::Parachutists().Find(it->first) == nullptr)
            it = ownedParachuters_.erase(it);
        else
            ++it;
    }
    if (client == nullptr || client->StopSending())
        return;
    PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    for (int i = 0; i < list.Count(); ++i) {
        PLANES::PARACHUTER& parachuter = *list.At(i);
        if (parachuter.IsRemote())
            continue;
        auto found = ownedParachuters_.find(parachuter.Serial());
        if (found == ownedParachuters_.end()) {
            auto object = std::make_unique<PARACHUTER_NET_OBJECT>(parachuter.Serial(), false);
            const PLANES::PARACHUTER::CREATION_RECORD record = parachuter.CreationRecord();
            client->RegisterObject(object.get(), record.data());
            ownedParachuters_[parachuter.Serial()] = std::move(object);
            continue;
        }
        if (found->second == nullptr)
            continue;
        PARACHUTER_NET_OBJECT& object = *found->second;
        if (object.Number() < 0 || !object.StateDue(now))
            continue;
        const PLANES::PARACHUTER::STATE_RECORD state = parachuter.StateRecord();
        // The player's own is the session's own object.
        if (parachuter.IsPlayers())
            object.StoreOwnState(state.data());
        else
            object.SendState(state.data());
    }
}

PLANES::PARACHUTER* PROGRAM_PLANE_NETWORK::ParachuterCopyOf(int number) const {
    NET::VNET* client = NET::VNET::Instance();
    PARACHUTER_NET_OBJECT* object = client != nullptr ? ParachuterObject(client->GetObject(number)) : nullptr;
    return object != nullptr && object->IsCopy() ? object->Parachuter() : nullptr;
}

PLANES::PARACHUTER* PROGRAM_PLANE_NETWORK::OwnedParachuter(int number) const {
    NET::VNET* client = NET::VNET::Instance();
    PARACHUTER_NET_OBJECT* object = client != nullptr ? ParachuterObject(client->GetObject(number)) : nullptr;
    return object != nullptr && !object->IsCopy() ? object->Parachuter() : nullptr;
}

}  // namespace COCKPIT
