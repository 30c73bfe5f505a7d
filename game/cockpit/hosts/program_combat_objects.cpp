/*
 * Applies combat and object messages to the program's planes, ships and ground objects. A handler
 * finds its target by number in the table that holds it: the session client, the plane network,
 * the game's numbered objects or the terrain's ground objects. The lookup is made afresh on each
 * message, and a target that is not found ends the handler with no effect or a false result. The
 * one thing kept from message to message is the last-kill text, which a confirmed kill replaces.
 */
#include "cockpit/hosts/program_combat_objects.h"

#include <cstring>

#include "base/interfaces.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/hosts/program_victim_reports.h"
#include "cockpit/score_queue.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_flight.h"
#include "mission/records/game_log.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/program_start_airfields.h"
#include "prefs/game_config.h"
#include "units/net/unit_net_object.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_unit.h"

#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace COCKPIT {

namespace {

// Numbers of game texts. The kill line takes six fields: camp, field and name of the player, then
// the same of the victim. The score text takes that finished line and the clock.
constexpr int kKillText = 198;
constexpr int kKillScoreText = 977;
constexpr int kHostileKillColour = 11;
constexpr int kFriendlyKillColour = 12;
constexpr int kFlaggedTypeScoreWord = 10;
constexpr int kOtherTypeScoreWord = 11;
// This is compared with a plane's flight state, while the 4 below is passed on as a flight's
// result. The two scales are separate, so neither constant can stand in for the other.
constexpr int kDeadFlightState = 4;
constexpr int kDestroyedResult = 4;

}  // namespace

bool PROGRAM_COMBAT_OBJECTS::HasPlayerPlane() {
    return PLANES::PLAYER_PLANE::Current() != nullptr;
}

// A client that is online but has no player's plane gets 0, just as one that is offline does.
std::uint32_t PROGRAM_COMBAT_OBJECTS::PlayerPlaneClientId() {
    NET::VNET* client = NET::VNET::Instance();
    if (!HasPlayerPlane() || client == nullptr)
        return 0;
    const NET::GAMER_CLIENT* own = client->OwnGamerClient();
    return own != nullptr ? own->clientId : 0;
}

void PROGRAM_COMBAT_OBJECTS::RemoveObject(int object) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->RemoveRemoteObject(object);
}

void PROGRAM_COMBAT_OBJECTS::DropStaleObject(int object) {
    RemoveObject(object);
}

int PROGRAM_COMBAT_OBJECTS::GroundScoreWord() {
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player == nullptr)
        return -1;
    // Bit 0 of the type's flags alone decides: flags of 5 give word 10, flags of 4 give word 11.
    return (player->TypeRecord().flags & 1u) != 0 ? kFlaggedTypeScoreWord : kOtherTypeScoreWord;
}

// False also covers the cases that cannot be measured: no network, no game definition, no position
// or no copy of that number. It is therefore no proof that the object is near.
bool PROGRAM_COMBAT_OBJECTS::BeyondInformationRange(int object, const float position[3]) {
    PROGRAM_PLANE_NETWORK* network = network_;
    const GAME_DEF* definition = CurrentGameDef();
    if (network == nullptr || definition == nullptr || position == nullptr)
        return false;
    const PLANES::PLANE* plane = network->CopyOf(object);
    if (plane == nullptr)
        return false;
    const VECTOR3 at = plane->GetPosition();
    const double dx = at.x - position[0], dy = at.y - position[1], dz = at.z - position[2];
    const double range = definition->rangeInformation;
    // Squares are compared, so no root is needed. Offsets of 3000, 4000 and 0 give 25,000,000,
    // which is beyond a range of 4999 but not beyond 5000, as an equal distance counts as inside.
    return dx * dx + dy * dy + dz * dz > range * range;
}

bool PROGRAM_COMBAT_OBJECTS::ObjectLost(const NET::OBJECT_EVENT& event) {
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr || client->GetObject(event.object) == nullptr)
        return false;
    PROGRAM_PLANE_NETWORK* network = network_;
    // A negative killer number names no object, so such a loss is not reported, though the result
    // is still true.
    if (types_ != nullptr && reports_ != nullptr && network != nullptr && event.killer.object >= 0) {
        // A number may belong to another client's plane or to one of this client's own, so the
        // copies are searched first and the owned planes after them. The result may still be null
        // when it is passed on.
        const auto plane = [network](int number) {
            PLANES::PLANE* copy = network->CopyOf(number);
            return copy != nullptr ? copy : network->OwnedPlane(number);
        };
        ReportSessionLoss(*types_, *reports_, event, plane(event.object), plane(event.killer.object));
    }
    return true;
}

void PROGRAM_COMBAT_OBJECTS::UnitEvent(int object, int other, int kind, int value) {
    NET::VNET* client = NET::VNET::Instance();
    // The target takes the arguments in another order than this method: the value, the other
    // object, then the kind.
    if (NET::OBJECT* target = client != nullptr ? client->GetObject(object) : nullptr)
        target->OnUnitEvent(value, other, kind);
}

// The ground objects are numbered by their placed records; none while the
// world made no objects.
void PROGRAM_COMBAT_OBJECTS::PlaneState(int object, const std::uint8_t* record, int length, int sender) {
    if (PROGRAM_PLANE_NETWORK* network = network_)
        network->OnSupplies(object, record, length, sender);
}

void PROGRAM_COMBAT_OBJECTS::PlaneHit(int target, int shooter, const HIT& hit, int sender) {
    if (PROGRAM_PLANE_NETWORK* network = network_)
        network->OnHitReport(target, shooter, hit.a, hit.b, hit.c, hit.damage, hit.offset, sender);
}

void PROGRAM_COMBAT_OBJECTS::ObjectDestroyed(int victim, int killer) {
    PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player == nullptr) {
        PROGRAM_PLANE_NETWORK* network = network_;
        // The copy explodes before the removal, because the removal takes its plane with it and
        // the pointer must not be used afterwards.
        if (PLANES::PLANE* copy = network != nullptr ? network->CopyOf(victim) : nullptr) {
            copy->Explode();
            RemoveObject(victim);
        }
        return;
    }
    if (player->flightState == kDeadFlightState || player->Number() != victim)
        return;
    GAME_OBJECT* by = AI::GameObjectNumbered(killer);
    MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight();
    // Both are checked before anything changes, so without a killer or a running flight the plane
    // is neither ended nor replaced.
    if (by == nullptr || flight == nullptr)
        return;
    flight->EndPlayerFlight(kDestroyedResult, by);
    flight->CreatePlayerPlane(0, 1, 0, 0);
}

void PROGRAM_COMBAT_OBJECTS::PlaneStart(int object, int state) {
    auto* plane = dynamic_cast<PLANES::PLANE*>(AI::GameObjectNumbered(object));
    // The cast gives null both for an unknown number and for an object that is not a plane. A
    // message repeating the state already held is dropped, so it does not place the plane a second
    // time.
    if (plane == nullptr || plane->StartState() == -1 || plane->StartState() == state)
        return;
    plane->SetStartState(state);
    if (state != 1) {
        plane->StopEngines();
        return;
    }
    // Noted now, because the plane may be replaced below and the later steps still need to know
    // whose it was.
    const bool player = plane == PLANES::PLAYER_PLANE::Current();
    plane->LeaveWorld();
    MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight();
    // Relocation can put another plane in the player's place, so the pointer is fetched again and
    // the old one is not used after it.
    if (player && plane->StartCount() > PLANES::kRestartsBeforeNewPlane && flight != nullptr) {
        flight->RelocatePlayerPlane();
        plane = PLANES::PLAYER_PLANE::Current();
        if (plane == nullptr)
            return;
    }
    if (player)
        PLANES::PlacePlayerPlaneAgain(*plane);
    else
        plane->PlaceForStart(true, nullptr, nullptr);
    if (MISSION_LOOP::PLAYER_PLANES* planes = GAME::Installed<MISSION_LOOP::PLAYER_PLANES>();
        player && planes)
        planes->ViewPlayer();
    plane->StartEngines();
}

// The owner travels in 16 bits: 0xFFFF is an attacker of no client.
void PROGRAM_COMBAT_OBJECTS::RenumberAttacker(int owner, int oldNumber, int newNumber) {
    // Left as it is, the value would be passed on as client number 65535 instead of the negative
    // number for no client.
    if (owner == 0xFFFF)
        owner = -1;
    if (PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current()) {
        player->RenumberAttacker(owner, oldNumber, newNumber);
        return;
    }
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes())
        if (plane != nullptr)
            plane->RenumberAttacker(owner, oldNumber, newNumber);
}

void PROGRAM_COMBAT_OBJECTS::PlaneDamaged(int victim, int shooter, int a, int b, float amount) {
    if (PROGRAM_PLANE_NETWORK* network = network_)
        network->OnDamageRecord(victim, shooter, a, b, amount);
}

void PROGRAM_COMBAT_OBJECTS::ShipHit(int ship, int attacker, int kind, float damage, const float offset[3]) {
    auto* member = dynamic_cast<AI::SHIP_MEMBER*>(AI::GameObjectNumbered(ship));
    NET::VNET* client = NET::VNET::Instance();
    // The attacker only has to be present in the session; what kind of object it is does not
    // matter here.
    if (member == nullptr || offset == nullptr || client == nullptr || client->GetObject(attacker) == nullptr)
        return;
    member->Ship().ApplyNetHit(kind, damage, VECTOR3{offset[0], offset[1], offset[2]});
}

bool PROGRAM_COMBAT_OBJECTS::KillConfirmed(int object) {
    PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    PROGRAM_PLANE_NETWORK* network = network_;
    if (player == nullptr || player->Owner() == nullptr || network == nullptr)
        return false;
    PLANES::PLANE* victim = network->CopyOf(object);
    if (victim == nullptr)
        victim = network->OwnedPlane(object);
    if (victim == nullptr)
        return false;
    // The titles and names are held in locals because the text call takes bare character pointers,
    // which must stay valid until the line is filled.
    const std::string playerCamp = PLANES::CampTitle(player->Side());
    const std::string victimCamp = PLANES::CampTitle(victim->Side());
    const std::string playerField = player->GetOwnerField(false), playerName = player->GetOwnerName();
    const std::string victimField = victim->GetOwnerField(false), victimName = victim->GetOwnerName();
    const CORE::STRING line =
        GAME::FillGameText(kKillText, {playerCamp.c_str(), playerField.c_str(), playerName.c_str(),
                                       victimCamp.c_str(), victimField.c_str(), victimName.c_str()});
    const bool hostile = GAME_LOG::AreSidesHostile(player->Side(), victim->Side()) != 0;
    // The line is passed as an argument to "%s", so a percent sign in a pilot's name is not read
    // as a format.
    GAME_LOG::LogGameEvent(hostile ? kHostileKillColour : kFriendlyKillColour, "%s", line.c_str());
    lastKill_ = PLANES::PlayerHitName(victim->Side(), victimField, victimName);
    DebugLogPrintf(nullptr, "Kill confirmed: %s\n", lastKill_.c_str());
    player->ReportHitsOn(*victim);
    COCKPIT::ScoreQueue().Queue(COCKPIT::SCORE_TEXT{
        GAME::FillGameText(kKillScoreText, {line.c_str(), FormatClock(LocalTimeMinutes()).c_str()}),
        kKillScoreText});
    return true;
}

int PROGRAM_COMBAT_OBJECTS::GroundObjectCount() {
    const TERRAIN_WORLD::WORLD_TABLES& tables = TERRAIN_WORLD::WorldTables();
    // The count is that of the placed records, not of the made objects, so it bounds indexes into
    // the records. With no objects made it is 0 even when records are loaded.
    return tables.groundObjects.empty() ? 0 : static_cast<int>(tables.objectRecords.size());
}

// The server's ages count in units of 1024 ms.
void PROGRAM_COMBAT_OBJECTS::GroundObjectDamaged(int index, bool destroyed, std::uint32_t ageMs,
                                                 bool burning) {
    // The division drops the remainder: 2500 ms becomes 2 units, and anything under 1024 ms
    // becomes 0.
    if (TERRAIN_WORLD::TRN_OBJECT* object = TERRAIN_WORLD::TRN_OBJECT::Find(index))
        object->ApplyDamage(destroyed ? 1 : 0, static_cast<int>(ageMs / 1024u), burning ? 1 : 0);
}

bool PROGRAM_COMBAT_OBJECTS::GroundObjectBurned(int index, std::string& typeName, int& typeClass) {
    TERRAIN_WORLD::TRN_OBJECT* object = TERRAIN_WORLD::TRN_OBJECT::Find(index);
    if (object == nullptr)
        return false;
    // Burning counts as destruction too: destroyed, age 0 and on fire. When no object is found,
    // the caller's name and class stay as they were.
    object->ApplyDamage(1, 0, 1);
    const TERRAIN_WORLD::TRN_OBJECT_TYPE& type = object->Type();
    // The name sits in a fixed array that may be filled to the end without a closing zero, so the
    // search for its length stops at the array's size.
    typeName.assign(type.name, strnlen(type.name, sizeof type.name));
    typeClass = type.objectClass;
    return true;
}

}  // namespace COCKPIT
