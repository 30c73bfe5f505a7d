/*
 * Carries combat events from the network to the player's plane, the plane network and the ground
 * objects of the terrain world. Each call looks its target up afresh, and a missing client, plane
 * or object makes it return 0 or false or do nothing.
 */
#include "shell/program_combat_objects.h"

#include <cstring>

#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "planes/player_plane.h"
#include "shell/program_plane_network.h"

#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace SHELL {

bool PROGRAM_COMBAT_OBJECTS::HasPlayerPlane() {
    return PLANES::PLAYER_PLANE::Current() != nullptr;
}

// The result is 0 in three cases: no player plane, no game client, or a client without a gamer of
// its own.
std::uint32_t PROGRAM_COMBAT_OBJECTS::PlayerPlaneClientId() {
    NET::VNET* client = NET::VNET::Instance();
    if (!HasPlayerPlane() || client == nullptr)
        return 0;
    const NET::GAMER_CLIENT* own = client->OwnGamerClient();
    return own != nullptr ? own->clientId : 0;
}

// True when the client can find the event's object; nothing is removed here.
bool PROGRAM_COMBAT_OBJECTS::ObjectLost(const NET::OBJECT_EVENT& event) {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && client->GetObject(event.object) != nullptr;
}

// The ground objects are numbered by their placed records; none while the
// world made no objects.
void PROGRAM_COMBAT_OBJECTS::PlaneState(int object, const std::uint8_t* record, int length) {
    if (PROGRAM_PLANE_NETWORK* network = ProgramPlaneNetwork())
        network->OnSupplies(object, record, length);
}

int PROGRAM_COMBAT_OBJECTS::GroundObjectCount() {
    const TERRAIN_WORLD::WORLD_TABLES& tables = TERRAIN_WORLD::WorldTables();
    // The count comes from the record table, not from the objects made, so it serves as the upper
    // bound for record numbers.
    return tables.groundObjects.empty() ? 0 : static_cast<int>(tables.objectRecords.size());
}

// The server's ages count in units of 1024 ms.
void PROGRAM_COMBAT_OBJECTS::GroundObjectDamaged(int index, bool destroyed, std::uint32_t ageMs,
                                                 bool burning) {
    // The division drops the remainder: an age of 5000 ms becomes 4 units, and anything below 1024
    // ms becomes 0. An index without an object is ignored.
    if (TERRAIN_WORLD::TRN_OBJECT* object = TERRAIN_WORLD::TRN_OBJECT::Find(index))
        object->ApplyDamage(destroyed ? 1 : 0, static_cast<int>(ageMs / 1024u), burning ? 1 : 0);
}

// The type name and class are written only when the object is found; on false the caller's
// variables keep their old values.
bool PROGRAM_COMBAT_OBJECTS::GroundObjectBurned(int index, std::string& typeName, int& typeClass) {
    TERRAIN_WORLD::TRN_OBJECT* object = TERRAIN_WORLD::TRN_OBJECT::Find(index);
    if (object == nullptr)
        return false;
    // The same call as in GroundObjectDamaged, with the object destroyed, burning and of age 0.
    object->ApplyDamage(1, 0, 1);
    const TERRAIN_WORLD::TRN_OBJECT_TYPE& type = object->Type();
    // The name is a fixed-size array that may be filled to its end without a terminator, so the
    // length is bounded by the array's size.
    typeName.assign(type.name, strnlen(type.name, sizeof type.name));
    typeClass = type.objectClass;
    return true;
}

}  // namespace SHELL
