#pragma once

// What the player's per-tick collisions ask of the program: the planes of
// the flight (their flight model's state, side, airfield and network
// number), the game definition's runway and tournament rules, the world's
// side relation, the ships' decks and the session. The player's
// object is the current player's plane; its flight's end and the next plane
// go to the running mission's player's flights; the other acts a collision
// asks for are noted in the debug log; a standing plane online asks the
// start-airfield choice for a restart in place, pending until its answer
// is carried out.

#include "mission/player/collision_subjects.h"

namespace SORTIE {

class PROGRAM_COLLISION_SUBJECTS : public MISSION_LOOP::COLLISION_SUBJECTS {
public:
    // The current player's plane.
    INTERFACE_OBJECT* PlayerObject() override;
    // The player's parachutist is in the air or on the ground.
    bool PlayerIsParachutist() override;
    bool NetworkClient() override;
    // An active tournament whose start the planes' world knows, before the
    // start and shoot delays are over at the frame time.
    bool ShootDelayRuns() override;
    bool RunwayCollisions() override;
    // The world's side-relation switch.
    bool SideCheck() override;
    bool AreSidesHostile(int a, int b) override;
    // A plane's flight-model state, side, airfield and network number; a
    // human's plane (the player's or another client's) has a pilot; its
    // load is the stores on its three mounts, its fuel includes the drop
    // tanks' and its take-off weight is its type's maximum. The view-request
    // flag stays clear: nothing in the program waits for a view request.
    MISSION_LOOP::COLLISION_PLANE Plane(INTERFACE_OBJECT& plane) override;
    // A parachutist's target: its state, side and the plane it left; one
    // that the player or another client holds counts as piloted, so a ram
    // never deletes it.
    MISSION_LOOP::COLLISION_PARACHUTIST Parachutist(INTERFACE_OBJECT& object) override;
    // A scene's object: its camp; a ship (the airfield of kind 15): its
    // side. The object types record no strong flag, type group, passing or
    // runway flag: none of them is set.
    MISSION_LOOP::COLLISION_GROUND Ground(INTERFACE_OBJECT& object) override;
    // The met object of kind 15 is a ship: the plane's place lies on its
    // deck's airfield (false for a ship without a deck).
    bool AirfieldContains(INTERFACE_OBJECT& airfield, INTERFACE_OBJECT& plane) override;
    bool Collides(INTERFACE_OBJECT& self, INTERFACE_OBJECT& other) override;
    // The part word of the box of self that the last test touched (-1: none).
    int ContactKind(INTERFACE_OBJECT& self) override;
    float DamageTableValue(int) override { return 0.0f; }
    void SendCollision(int ownerIndex, int otherId, int playerId) override;
    void SendCrash() override;
    void FlushDeletedObjects() override {}
    void EndPlayerFlight(int code, INTERFACE_OBJECT* killer) override;
    void CreatePlayerPlane(int landed, int destroyed, int onWater, int crashLanded) override;
    void MoveToStartAirfield(int airfield) override;
    void ReportObjectDestroyed(INTERFACE_OBJECT& object, int code, INTERFACE_OBJECT* by) override;
    void ExplodeAndDelete(INTERFACE_OBJECT& plane) override;
    // A parachutist's target stays its parachutist's: the parachutist is
    // rammed (killed, or reported for a copy) and goes when it finishes.
    void Delete(INTERFACE_OBJECT& object) override;
    void ExplodePlayer() override {}
    // Noted: the parachutists have no bounce of their own yet.
    void Bounce(INTERFACE_OBJECT& parachutist, INTERFACE_OBJECT& plane) override;
    void TouchDown() override {}
    void DamageGround(INTERFACE_OBJECT& object, float damage) override;
    // The planes have no projectile test of their own yet.
    void TestProjectiles(INTERFACE_OBJECT&) override {}
};

}  // namespace SORTIE
