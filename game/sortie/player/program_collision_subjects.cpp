/*
 * Answers the questions the player's collision pass asks about the objects it meets, and carries
 * out what it decides. Objects arrive as plain interface references; a query casts to the kinds it
 * knows and copies their facts into a value struct, whose fields keep their defaults where a cast
 * fails. Acts go on to the running player's flight, the planes' world, the start-airfield choice
 * or the network client, while some are only written to the debug log. The class adds no fields of
 * its own: the current plane, the game definition and the client are looked up when a call needs
 * them.
 */
#include "sortie/player/program_collision_subjects.h"

#include <cstdint>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/network/object_losses.h"
#include "net/client/game_client.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_loadout.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "planes/hosts/program_start_airfields.h"
#include "sortie/player/program_exit_plane.h"
#include "sortie/world/program_parachutists.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/ground_object.h"

namespace SORTIE {

namespace {
// State flag 8: the plane is parked out of play.
constexpr std::uint32_t kParkedFlag = 8;
}  // namespace

bool PROGRAM_COLLISION_SUBJECTS::PlayerIsParachutist() {
    return PlayerParachutistLive();
}

// The existence of a client instance is the whole test; the state of its connection is not asked.
bool PROGRAM_COLLISION_SUBJECTS::NetworkClient() {
    return NET::VNET::Instance() != nullptr;
}

// Runway collisions count as on while no game definition is set; with one, any nonzero value turns
// them on.
bool PROGRAM_COLLISION_SUBJECTS::RunwayCollisions() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition == nullptr || definition->runwayCollisions != 0;
}

bool PROGRAM_COLLISION_SUBJECTS::ShootDelayRuns() {
    std::uint32_t start = 0;
    // The known flag travels with the start, so that a start of 0 can be told from one the world
    // does not know.
    const bool known = GAME::Use<PLANES::PLANE_WORLD>().TournamentStart(start);
    return MISSION_LOOP::TournamentShootDelayRuns(CurrentGameDef(), known, start,
                                                  GAME::GAME_TIME::GetFrameTime());
}

// PlayerExitPlane reads the same switch, so collisions and the leaving of a flight agree on
// whether sides matter.
bool PROGRAM_COLLISION_SUBJECTS::SideCheck() {
    return SideRelationOn();
}

MISSION_LOOP::COLLISION_GROUND PROGRAM_COLLISION_SUBJECTS::Ground(INTERFACE_OBJECT& object) {
    MISSION_LOOP::COLLISION_GROUND facts;
    // A scene's object fills only the camp and a ship only the side; anything else leaves both at
    // their defaults.
    if (const auto* ground = dynamic_cast<const TERRAIN_WORLD::TRN_OBJECT*>(&object))
        facts.camp = ground->Camp();
    else if (const auto* ship = dynamic_cast<const AI::SHIP_MEMBER*>(&object))
        facts.side = ship->GetSide();
    return facts;
}

bool PROGRAM_COLLISION_SUBJECTS::AirfieldContains(INTERFACE_OBJECT& airfield, INTERFACE_OBJECT& plane) {
    const auto* ship = dynamic_cast<const AI::SHIP_MEMBER*>(&airfield);
    const auto* player = dynamic_cast<const PLANES::PLANE*>(&plane);
    if (ship == nullptr || player == nullptr)
        return false;
    // Only a ship's deck is searched here, so an airfield on land gives false whatever the plane's
    // position. Deck and airfield may each be null, and either one missing means the plane is not
    // on it.
    const AI::SHIP_DECK* deck = ship->Ship().Deck();
    const TERRAIN_WORLD::AIRFIELD* field = deck != nullptr ? deck->Airfield() : nullptr;
    return field != nullptr && field->Contains(player->GetPosition()) != 0;
}

bool PROGRAM_COLLISION_SUBJECTS::AreSidesHostile(int a, int b) {
    return GAME::Use<PLANES::PLANE_WORLD>().AreSidesHostile(a, b);
}

// Takes a snapshot: the values are copied at the call and do not follow the plane afterwards. For
// an object that is not a plane the struct goes back untouched, with active never set.
MISSION_LOOP::COLLISION_PLANE PROGRAM_COLLISION_SUBJECTS::Plane(INTERFACE_OBJECT& object) {
    MISSION_LOOP::COLLISION_PLANE facts;
    auto* plane = dynamic_cast<PLANES::PLANE*>(&object);
    if (plane == nullptr)
        return facts;
    // Every plane of the mission's lists takes part.
    facts.active = true;
    facts.inWorld = plane->InWorld();
    facts.networkId = plane->Number();
    facts.flightState = plane->flightState;
    facts.parked = (plane->stateFlags & kParkedFlag) != 0;
    facts.remote = plane->IsRemote();
    facts.ownerIndex = plane->Client();
    // -1 stands for a plane without an airfield.
    facts.airfield = plane->Airfield() != nullptr ? plane->Airfield()->id : -1;
    // The relocation is pending from the request until its answer is
    // carried out: the plane waits for the server, or the choice still
    // holds the requested airfield.
    facts.relocationPending =
        plane == PLANES::PLAYER_PLANE::Current() &&
        (plane->SpotRequested() || PLANES::ProgramStartAirfields().RequestedAirfield() >= 0);
    facts.flightModelTicks = static_cast<int>(plane->stepCount);
    facts.enginesStopped = plane->AreAllEnginesStopped();
    facts.trueAirspeed = plane->trueAirspeed;
    facts.horizontalSpeed = plane->groundSpeed;
    facts.altitude = plane->heightAboveGround;
    facts.side = plane->Side();
    // A human's plane, here or at another client, keeps its pilot: a ram
    // never deletes it.
    facts.hasPilot = plane->IsFree() == 0;
    facts.typeIndex = plane->GetTypeIndex();
    // The three mounts are summed, so 250, 0 and 250 give a load of 500. Fuel is kept apart and is
    // not part of this figure.
    facts.load = plane->rackLoadMass[0] + plane->rackLoadMass[1] + plane->rackLoadMass[2];
    facts.fuel = plane->totalFuel;
    // A plane without type data keeps the default take-off weight, so a comparison of load and
    // fuel against it has to allow for that.
    if (const PLN_PHYS_DATA* data = plane->TypeData())
        facts.takeoffWeight = PLANES::ReadPlaneTypeLoadout(*data).maxTakeoffMass;
    return facts;
}

bool PROGRAM_COLLISION_SUBJECTS::Collides(INTERFACE_OBJECT& self, INTERFACE_OBJECT& other) {
    return self.CollidesWith(other) != 0;
}

// The answer belongs to the last test made on self, so read it after Collides with the same object
// as self and before another test replaces it.
int PROGRAM_COLLISION_SUBJECTS::ContactKind(INTERFACE_OBJECT& self) {
    return self.ContactKind();
}

// Offline only the log line is written. Mind the order of the numbers: the log names the other
// object first and its owner second, the message takes the owner first.
void PROGRAM_COLLISION_SUBJECTS::SendCollision(int ownerIndex, int otherId, int playerId) {
    DebugLogPrintf(nullptr, "Collision with %i of owner %i (player %i)\n", otherId, ownerIndex, playerId);
    // The player's plane destroyed the other: the server hears it as an
    // object destroyed (22), the other as victim, the player's plane as killer.
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().SendCode22(ownerIndex, otherId, playerId);
}

void PROGRAM_COLLISION_SUBJECTS::SendCrash() {
    DebugLogPrintf(nullptr, "Crash into a ground object\n");
}

// Null while there is no current plane; callers have to check, as Delete does through its cast.
INTERFACE_OBJECT* PROGRAM_COLLISION_SUBJECTS::PlayerObject() {
    return PLANES::PLAYER_PLANE::Current();
}

void PROGRAM_COLLISION_SUBJECTS::EndPlayerFlight(int code, INTERFACE_OBJECT* killer) {
    DebugLogPrintf(nullptr, "Flight ended by a collision: %i\n", code);
    // With no player's flight running the code is logged and then dropped; CreatePlayerPlane
    // likewise does nothing in that case.
    if (MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight())
        flight->EndPlayerFlight(code, killer);
}

void PROGRAM_COLLISION_SUBJECTS::CreatePlayerPlane(int landed, int destroyed, int onWater, int crashLanded) {
    if (MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight())
        flight->CreatePlayerPlane(landed, destroyed, onWater, crashLanded);
}

void PROGRAM_COLLISION_SUBJECTS::MoveToStartAirfield(int airfield) {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr)
        return;
    // Logged after the null check, so this line in the log means the request was really handed on.
    // Plane() consults the same start-airfield choice for relocationPending.
    DebugLogPrintf(nullptr, "Restart asked at airfield %i after a collision\n", airfield);
    PLANES::ProgramStartAirfields().MoveToStartAirfield(airfield, PLANES::StartPlaneOf(*plane), true);
}

// The third argument, the destroyer, is not passed on: the planes' world gets just the plane and
// the code. Objects other than planes are passed over.
void PROGRAM_COLLISION_SUBJECTS::ReportObjectDestroyed(INTERFACE_OBJECT& object, int code,
                                                       INTERFACE_OBJECT*) {
    if (auto* plane = dynamic_cast<PLANES::PLANE*>(&object))
        GAME::Use<PLANES::PLANE_WORLD>().ReportDestroyed(*plane, code);
}

void PROGRAM_COLLISION_SUBJECTS::ExplodeAndDelete(INTERFACE_OBJECT& object) {
    if (auto* plane = dynamic_cast<PLANES::PLANE*>(&object)) {
        // The name is logged and the explosion run while the plane still exists. After the delete
        // the caller's reference dangles, so the object must not be touched again once this
        // returns.
        DebugLogPrintf(nullptr, "Plane rammed: %s\n", plane->GetName());
        plane->Explode();
        delete plane;
    }
}

MISSION_LOOP::COLLISION_PARACHUTIST PROGRAM_COLLISION_SUBJECTS::Parachutist(INTERFACE_OBJECT& object) {
    MISSION_LOOP::COLLISION_PARACHUTIST facts;
    auto* target = dynamic_cast<PLANES::PARACHUTE_TARGET*>(&object);
    if (target == nullptr)
        return facts;
    const PLANES::PARACHUTER& parachutist = target->Owner();
    facts.leftPlane = parachutist.SourcePlane();
    facts.state = parachutist.State();
    facts.side = parachutist.Side();
    facts.hasPilot = parachutist.IsPlayers() || parachutist.IsRemote();
    // Damage is health turned round: a health of 30 gives a damage of 70.
    facts.damage = 100.0f - parachutist.Health();
    return facts;
}

void PROGRAM_COLLISION_SUBJECTS::Delete(INTERFACE_OBJECT& object) {
    if (auto* target = dynamic_cast<PLANES::PARACHUTE_TARGET*>(&object)) {
        PLANES::PARACHUTER& parachutist = target->Owner();
        const INTERFACE_OBJECT* player = PlayerObject();
        // The cast of a null pointer is null too, so a missing player's plane ends up as side -1
        // without a check of its own.
        const auto* plane = dynamic_cast<const PLANES::PLANE*>(player);
        const bool killed = parachutist.OnRammed(plane != nullptr ? plane->Side() : -1);
        DebugLogPrintf(nullptr, "Parachutist rammed: %s%s\n", parachutist.Name().c_str(),
                       killed ? ", killed" : "");
        // Leaves before the line below, which is for other kinds of object; those are only logged,
        // not deleted.
        return;
    }
    DebugLogPrintf(nullptr, "Object of type %i gone in a collision\n", object.GetObjectType());
}

void PROGRAM_COLLISION_SUBJECTS::Bounce(INTERFACE_OBJECT& parachutist, INTERFACE_OBJECT& plane) {
    auto* target = dynamic_cast<PLANES::PARACHUTE_TARGET*>(&parachutist);
    const auto* other = dynamic_cast<const PLANES::PLANE*>(&plane);
    if (target == nullptr || other == nullptr)
        return;
    PLANES::PARACHUTER& p = target->Owner();
    // The bounce comes before the log line, so the speed logged is the one after it.
    p.BounceOff(other->GetPosition(), other->GetVelocity());
    DebugLogPrintf(nullptr, "Parachutist bounced off a plane: %s off %s at %.0f\n", p.Name().c_str(),
                   other->GetName(), static_cast<double>(p.Speed()));
}

void PROGRAM_COLLISION_SUBJECTS::DamageGround(INTERFACE_OBJECT& object, float damage) {
    DebugLogPrintf(nullptr, "Ground object of type %i hit for %.0f\n", object.GetObjectType(),
                   static_cast<double>(damage));
}

}  // namespace SORTIE
