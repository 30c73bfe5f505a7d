/*
 * Tests the player's plane or parachutist against other planes, parachutists and ground objects,
 * and turns a destroying contact into the end of the flight. Facts about objects are read through
 * subjects_, and the effects (messages, damage, the next plane) go out through it too. The checks
 * share end_: a ghost stops the plane and ground checks, and a nonzero code stops the ground and
 * parachutist checks, so one flight isn't ended twice by them. After CreatePlayerPlane the old
 * player reference must not be used, which is why facts are copied beforehand and the passes stop
 * there.
 */
#include "mission/player/player_collisions.h"

#include <algorithm>
#include <cmath>

#include "mission/core/area_query.h"
#include "mission/core/mission_registry.h"
#include "mission/player/collision_subjects.h"
#include "mission/player/flight_end_state.h"
#include "world/objects/interface_object.h"

namespace MISSION_LOOP {

COLLISION_SUBJECTS::~COLLISION_SUBJECTS() = default;

namespace {
// Flight states: on the ground, and the one beside it that parks a plane.
constexpr int kOnGround = 0;
constexpr int kParkedState = 3;
constexpr int kEngineTicksBeforeCrash = 100;
constexpr int kHangingParachutist = 2;
constexpr float kSoftSpeed = 20.0f;
constexpr float kAirfieldFloor = 20.0f;
// Compared with the speed rounded to whole km/h: 5.6 m/s is 20.16, rounds to 20 and is still
// taxiing, while 5.7 m/s is 20.52, rounds to 21 and crashes.
constexpr int kTaxiKmh = 20;

// The parked flag counts only in these two flight states; a plane in another state stays in play
// whatever the flag says.
bool OutOfPlay(const COLLISION_PLANE& plane) {
    return (plane.flightState == kOnGround || plane.flightState == kParkedState) && plane.parked;
}

// Result codes of the flight's end.
constexpr int kLanded = 1;
constexpr int kCrashLanded = 2;
constexpr int kTouchDown = 3;
constexpr int kAfterAttacker = 5;
// Crash reasons by the kind of ground object met.
constexpr int kTouchDownReason = 10;
}  // namespace

PLAYER_COLLISIONS::PLAYER_COLLISIONS(COLLISION_SUBJECTS& subjects, MISSION_REGISTRY& registry,
                                     CELL_TABLE& groundCells, FLIGHT_END_STATE& end)
    : subjects_(subjects), registry_(registry), groundCells_(groundCells), end_(end) {}

// The result is written to end_ before subjects_ is told, so EndPlayerFlight already finds it
// settled. The killer is null when no other plane or parachutist was met.
void PLAYER_COLLISIONS::EndFlight(int code, INTERFACE_OBJECT* killer) {
    end_.resultSettled = 1;
    end_.code = code;
    subjects_.EndPlayerFlight(code, killer);
}

// On a network client both sides need an id that is not negative, because the collision message
// names the pair by their ids.
bool PLAYER_COLLISIONS::PlaneSkipped(const COLLISION_PLANE& facts, int playerId) {
    if (subjects_.NetworkClient() && (facts.networkId < 0 || playerId < 0))
        return true;
    return !facts.active || !facts.inWorld || OutOfPlay(facts);
}

void PLAYER_COLLISIONS::CheckPlayerPlaneCollisions(bool flightActive) {
    INTERFACE_OBJECT* player = subjects_.PlayerObject();
    if (player == nullptr || !flightActive || end_.ghost != 0 || subjects_.ShootDelayRuns())
        return;
    const bool parachutist = subjects_.PlayerIsParachutist();
    // Read once, before the loop, while the player's object is certain to be the one tested.
    const int playerId =
        parachutist ? subjects_.Parachutist(*player).networkId : subjects_.Plane(*player).networkId;
    for (INTERFACE_OBJECT* other : registry_.gunOwners.Objects()) {
        if (other == player || PlaneSkipped(subjects_.Plane(*other), playerId))
            continue;
        // A collision that destroys replaces the player's object: the pass ends.
        if (parachutist ? MeetPlaneAsParachutist(*player, *other) : MeetPlaneAsPlane(*player, *other))
            break;
    }
    // Fetched again because the loop may have replaced the player's object. Parachutists are
    // tested only if the flight has no result yet and the player is in an active plane.
    player = subjects_.PlayerObject();
    if (player != nullptr && !subjects_.PlayerIsParachutist() && end_.code == 0 &&
        subjects_.Plane(*player).active)
        CheckParachutists(*player);
}

// Returns true only when the player was destroyed; false lets the pass go on to the next plane.
// The player's facts are read anew for each plane, since an earlier one may have caused a move to
// the start airfield.
bool PLAYER_COLLISIONS::MeetPlaneAsPlane(INTERFACE_OBJECT& player, INTERFACE_OBJECT& other) {
    const COLLISION_PLANE self = subjects_.Plane(player);
    if (!self.active || !self.inWorld || OutOfPlay(self) || !subjects_.Collides(player, other))
        return false;
    if (!subjects_.RunwayCollisions() && self.flightState == kOnGround &&
        subjects_.Plane(other).flightState == kOnGround)
        return false;
    // Online, a plane still standing where it started may start again in place.
    if (subjects_.NetworkClient() && self.flightState == kOnGround) {
        if (self.relocationPending || self.viewRequestPending)
            return false;
        // With 40 ticks flown, engines stopped and airfield 2, the plane is moved to airfield 2
        // instead of being destroyed. At 100 ticks, or with no airfield (negative), the collision
        // counts.
        if (self.flightModelTicks < kEngineTicksBeforeCrash && self.enginesStopped && self.airfield >= 0) {
            subjects_.MoveToStartAirfield(self.airfield);
            return false;
        }
    }
    DestroyedByPlane(player, other);
    return true;
}

bool PLAYER_COLLISIONS::MeetPlaneAsParachutist(INTERFACE_OBJECT& player, INTERFACE_OBJECT& other) {
    // The plane he jumped from is left out, as he starts right beside it.
    if (subjects_.Parachutist(player).leftPlane == &other || !subjects_.Collides(player, other))
        return false;
    // ContactKind is given only the player, so it is asked directly after Collides has tested this
    // pair. Kind 1 bounces him off, 0 does nothing and other kinds destroy him; all of them end
    // the pass.
    const int contact = subjects_.ContactKind(player);
    if (contact == 1) {
        subjects_.Bounce(player, other);
        return true;
    }
    if (contact == 0)
        return true;
    DestroyedByPlane(player, other);
    return true;
}

void PLAYER_COLLISIONS::DestroyedByPlane(INTERFACE_OBJECT& player, INTERFACE_OBJECT& other) {
    // The facts and the player's id are copied now, because the message and the report below are
    // made after the player's object has been replaced.
    const COLLISION_PLANE facts = subjects_.Plane(other);
    const int playerId = subjects_.PlayerIsParachutist() ? subjects_.Parachutist(player).networkId
                                                         : subjects_.Plane(player).networkId;
    const bool client = subjects_.NetworkClient();
    // For a remote plane its owner is told before the flight ends. For a plane that isn't remote
    // the message goes out with owner index -1, after the new plane exists and the deleted objects
    // are flushed.
    if (client && facts.remote)
        subjects_.SendCollision(facts.ownerIndex, facts.networkId, playerId);
    EndFlight(kRammedResult, &other);
    subjects_.CreatePlayerPlane(0, 1, 0, 0);
    if (client && !facts.remote) {
        subjects_.FlushDeletedObjects();
        subjects_.SendCollision(-1, facts.networkId, playerId);
    }
    // The old player's object went with the next plane: the report names the new one.
    if (!facts.hasPilot) {
        // The report needs the other plane, so it comes before the deletion. A plane with a pilot
        // is neither reported nor deleted here.
        subjects_.ReportObjectDestroyed(other, kRammedResult, subjects_.PlayerObject());
        subjects_.ExplodeAndDelete(other);
    }
}

// The counterpart of MeetPlaneAsParachutist, with the player in the plane. Only hanging
// parachutists are tested, and not one who has just left this plane.
void PLAYER_COLLISIONS::CheckParachutists(INTERFACE_OBJECT& player) {
    const int playerId = subjects_.Plane(player).networkId;
    const bool client = subjects_.NetworkClient();
    for (INTERFACE_OBJECT* object : registry_.parachutists.Objects()) {
        const COLLISION_PARACHUTIST p = subjects_.Parachutist(*object);
        if (p.leftPlane == &player || p.state != kHangingParachutist)
            continue;
        if (client && (p.networkId < 0 || playerId < 0))
            continue;
        if (!subjects_.Collides(player, *object))
            continue;
        const int contact = subjects_.ContactKind(player);
        if (contact == 1) {
            // Here the parachutist bounces, not the player, and the loop goes on to the next one.
            // Contact kinds other than 1 and 2 have no effect.
            subjects_.Bounce(*object, player);
        } else if (contact == 2) {
            if (client)
                subjects_.SendCollision(-1, p.networkId, playerId);
            EndFlight(kRammedResult, object);
            subjects_.CreatePlayerPlane(0, 1, 0, 0);
            if (!p.hasPilot) {
                subjects_.ReportObjectDestroyed(*object, kRammedResult, subjects_.PlayerObject());
                subjects_.Delete(*object);
            }
            // The player reference is stale by now and the parachutist may be deleted, so the loop
            // must not go on.
            return;
        }
    }
}

// A positive table value is used as it is. Otherwise the weight decides, with load counted four
// times and fuel twice: load 500, fuel 1000 and takeoff weight 4000 give 2000 + 2000 + 2500 =
// 6500. Negative parts count as 0.
float PLAYER_COLLISIONS::GroundDamage(const COLLISION_PLANE& plane, float tableValue) {
    if (tableValue > 0.0f)
        return tableValue;
    const float load = std::max(0.0f, plane.load);
    const float fuel = std::max(0.0f, plane.fuel);
    return 4.0f * load + 2.0f * fuel + std::max(0.0f, plane.takeoffWeight - fuel - load);
}

void PLAYER_COLLISIONS::CheckPlayerGroundCollisions() {
    INTERFACE_OBJECT* player = subjects_.PlayerObject();
    if (end_.code != 0 || player == nullptr || end_.ghost != 0)
        return;
    const bool parachutist = subjects_.PlayerIsParachutist();
    if (!parachutist && !subjects_.Plane(*player).active)
        return;
    const VECTOR3 at = player->ModelPosition();
    INTERFACE_OBJECT* hit = nullptr;
    {
        // The query's cells go back to the pool when it ends.
        for (AREA_QUERY query(groundCells_, kGroundMask, at.x, at.y, 0.0f); query.Valid(); query.Advance()) {
            INTERFACE_OBJECT* object = query.Object<INTERFACE_OBJECT>();
            if (object != player && subjects_.Collides(*player, *object)) {
                // The first object hit decides; others in the same place are not looked at in this
                // call.
                hit = object;
                break;
            }
        }
    }
    if (hit == nullptr || subjects_.ShootDelayRuns())
        return;
    const int kind = hit->GetObjectType();
    const CRASH crash = ChooseCrash(*player, *hit, kind);
    if (crash.crash)
        Crash(*player, *hit, kind, crash);
}

// Each case changes only the fields that differ from CRASH's defaults. The reason is not returned
// but written straight into end_.crashReason, where Crash reads it; kinds without a case leave it
// as it was.
PLAYER_COLLISIONS::CRASH PLAYER_COLLISIONS::ChooseCrash(INTERFACE_OBJECT& player, INTERFACE_OBJECT& object,
                                                        int kind) {
    CRASH crash;
    const bool parachutist = subjects_.PlayerIsParachutist();
    // A parachutist has no plane facts, so a default value stands in; the cases below test
    // parachutist before they rely on it.
    const COLLISION_PLANE plane = parachutist ? COLLISION_PLANE() : subjects_.Plane(player);
    switch (kind) {
        case 2:
            end_.crashReason = 14;
            break;
        case 3:
            end_.crashReason = 11;
            break;
        case 4:
            end_.crashReason = 15;
            break;
        case 12:
            // Only a plane rolling on the ground faster than taxiing.
            if (parachutist || plane.flightState != kOnGround ||
                static_cast<int>(std::lround(plane.trueAirspeed * 3.6f)) <= kTaxiKmh) {
                crash.crash = false;
                break;
            }
            end_.crashReason = kTouchDownReason;
            crash.soft = true;
            break;
        case 13: {
            const COLLISION_GROUND ground = subjects_.Ground(object);
            end_.crashReason = ground.strongType ? 9 : 7;
            crash.soft = true;
            // Group 6 leaves before explode is cleared, so it keeps the default there, and the
            // object takes no damage.
            if (ground.typeGroup == 6) {
                crash.damagesObject = false;
                break;
            }
            crash.explode = false;
            // A plane doesn't damage an object whose camp isn't hostile to its side. Camp -1
            // belongs to no such check, so the object is damaged.
            if (!parachutist && ground.camp != -1 && !subjects_.AreSidesHostile(ground.camp, plane.side))
                crash.damagesObject = false;
            break;
        }
        case 14:
            if (subjects_.Ground(object).letsPass) {
                crash.crash = false;
                break;
            }
            end_.crashReason = 13;
            crash.explode = false;
            break;
        case 15: {
            const COLLISION_GROUND airfield = subjects_.Ground(object);
            end_.crashReason = 12;
            crash.explode = false;
            if (!parachutist) {
                // A plane with an airfield may be inside this one below the floor height: at
                // altitude 12 it passes, at 25 it crashes with reason 12, or 16 when there is a
                // runway. AirfieldContains is asked last, only when the simpler tests hold.
                if (plane.flightState == kParkedState ||
                    (plane.airfield >= 0 && plane.altitude < kAirfieldFloor &&
                     subjects_.AirfieldContains(object, player))) {
                    crash.crash = false;
                    break;
                }
            } else {
                const int side = subjects_.Parachutist(player).side;
                // Written only for a parachutist: 1 when side checks are on, the sides differ and
                // they are hostile, otherwise 0.
                end_.crashSidesHostile = subjects_.SideCheck() && airfield.side != side
                                             ? (subjects_.AreSidesHostile(airfield.side, side) ? 1 : 0)
                                             : 0;
            }
            if (airfield.runway)
                end_.crashReason = 16;
            break;
        }
        default:
            break;
    }
    return crash;
}

void PLAYER_COLLISIONS::Crash(INTERFACE_OBJECT& player, INTERFACE_OBJECT& object, int kind,
                              const CRASH& crash) {
    const bool parachutist = subjects_.PlayerIsParachutist();
    if (!parachutist) {
        const COLLISION_PLANE plane = subjects_.Plane(player);
        // Done before the soldier test below, so a plane that runs over a soldier damages him and
        // flies on.
        if (crash.damagesObject)
            subjects_.DamageGround(object, GroundDamage(plane, subjects_.DamageTableValue(plane.typeIndex)));
        if (kind == kSoldierKind)
            return;
        if (subjects_.NetworkClient())
            subjects_.SendCrash();
        // A slow contact on the ground ends the flight without a wreck. At horizontal speed 15,
        // reason 10 gives code 1, and reasons 7 and 9 give code 3; at 25 the same contact is an
        // ordinary crash.
        if (crash.soft && plane.horizontalSpeed < kSoftSpeed &&
            (plane.flightState == kOnGround || plane.flightState == kParkedState)) {
            subjects_.TouchDown();
            EndFlight(end_.crashReason == kTouchDownReason ? kLanded : kTouchDown, nullptr);
            subjects_.CreatePlayerPlane(0, 0, 0, 1);
            return;
        }
        // Copied so that the arguments below don't depend on what ending the flight does to end_.
        const int reason = end_.crashReason;
        EndFlight(kLanded, nullptr);
        subjects_.CreatePlayerPlane(crash.explode ? 1 : 0, crash.explode ? 0 : 1,
                                    reason == 1 || reason == 6 ? 1 : 0, 0);
        return;
    }
    if (kind == kSoldierKind)
        return;
    if (subjects_.NetworkClient())
        subjects_.SendCrash();
    const COLLISION_PARACHUTIST p = subjects_.Parachutist(player);
    bool explode = crash.explode;
    int result = kLanded;
    // Damage is judged before the state. At 100 or more the code is 5 with a known attacker and 1
    // without (-1). At 30, a hanging parachutist gets code 2 and no explosion; in another state he
    // gets code 1 and the chosen explosion.
    if (p.damage >= 100.0f) {
        result = p.lastAttacker == -1 ? kLanded : kAfterAttacker;
    } else if (p.state == kHangingParachutist) {
        result = kCrashLanded;
        explode = false;
    }
    EndFlight(result, nullptr);
    // Must come before CreatePlayerPlane, which puts a new object in the player's place.
    if (explode)
        subjects_.ExplodePlayer();
    subjects_.CreatePlayerPlane(0, 0, 0, 0);
}

// Covers the registered planes and parachutists, whatever end_ holds. A plane whose cell node has
// no table is skipped; parachutists are tested without that condition.
void PLAYER_COLLISIONS::CheckProjectileProximity() {
    for (INTERFACE_OBJECT* plane : registry_.gunOwners.Objects())
        if (plane->cellNode.table != nullptr)
            subjects_.TestProjectiles(*plane);
    for (INTERFACE_OBJECT* parachutist : registry_.parachutists.Objects())
        subjects_.TestProjectiles(*parachutist);
}

}  // namespace MISSION_LOOP
