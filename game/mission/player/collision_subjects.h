#pragma once

// What the per-tick collision checks ask of the objects above the mission:
// the player's object (the plane, or the parachutist after a bail-out), the
// facts of the planes, parachutists and ground objects they meet, and the
// acts that follow a collision (reports to the session, the flight's end,
// the new player's plane, explosions and deletions). The shell installs it
// (without a player's plane until the flight's parts land); tests install
// testing/fake_collision_subjects.h.

class INTERFACE_OBJECT;

namespace MISSION_LOOP {

// A plane as the collision checks see it.
struct COLLISION_PLANE {
    bool active = false;
    bool inWorld = false;
    // -1: none.
    int networkId = -1;
    int flightState = 0;
    // State flag 8 (parked out of play in flight state 0 or 3).
    bool parked = false;
    // It has a remote player's record (another client's plane); its owner index.
    bool remote = false;
    int ownerIndex = -1;
    bool hasPilot = false;
    // -1: none.
    int airfield = -1;
    bool relocationPending = false;
    bool viewRequestPending = false;
    int flightModelTicks = 0;
    bool enginesStopped = true;
    // Metres per second; units.
    float trueAirspeed = 0.0f;
    float horizontalSpeed = 0.0f;
    float altitude = 0.0f;
    int side = -1;
    int typeIndex = -1;
    // Kilograms: bombs + rockets + torpedoes, fuel, take-off weight.
    float load = 0.0f;
    float fuel = 0.0f;
    float takeoffWeight = 0.0f;
};

struct COLLISION_PARACHUTIST {
    // It left the plane (null: none).
    INTERFACE_OBJECT* leftPlane = nullptr;
    int state = 0;
    int networkId = -1;
    int side = -1;
    bool hasPilot = false;
    float damage = 0.0f;
    int lastAttacker = -1;
};

// A ground object met by the player's object (its kind is GetObjectType).
struct COLLISION_GROUND {
    bool strongType = false;
    int typeGroup = 0;
    // -1: none.
    int camp = -1;
    // Kind 14: the object lets the plane pass.
    bool letsPass = false;
    // Kind 15, an airfield: its side, runway flag and whether it holds the point.
    int side = -1;
    bool runway = false;
};

struct COLLISION_SUBJECTS {
    static constexpr const char* kInterfaceName = "COLLISION_SUBJECTS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~COLLISION_SUBJECTS();

    // Null: no player's object.
    virtual INTERFACE_OBJECT* PlayerObject() = 0;
    virtual bool PlayerIsParachutist() = 0;
    // A network client exists.
    virtual bool NetworkClient() = 0;
    // The tournament's start and shoot delays still run.
    virtual bool ShootDelayRuns() = 0;
    // The arena's "RunwayCollisions" setting.
    virtual bool RunwayCollisions() = 0;
    // The world's side-check setting.
    virtual bool SideCheck() = 0;
    virtual bool AreSidesHostile(int a, int b) = 0;

    virtual COLLISION_PLANE Plane(INTERFACE_OBJECT& plane) = 0;
    virtual COLLISION_PARACHUTIST Parachutist(INTERFACE_OBJECT& parachutist) = 0;
    virtual COLLISION_GROUND Ground(INTERFACE_OBJECT& object) = 0;
    // The plane lies inside the airfield (kind 15).
    virtual bool AirfieldContains(INTERFACE_OBJECT& airfield, INTERFACE_OBJECT& plane) = 0;
    // The two collide; the contact kind the test left (the first word of the
    // touched collision element of self, -1 for a body without elements).
    virtual bool Collides(INTERFACE_OBJECT& self, INTERFACE_OBJECT& other) = 0;
    virtual int ContactKind(INTERFACE_OBJECT& self) = 0;
    // The arena's damage table value for the plane type (0: none).
    virtual float DamageTableValue(int planeType) = 0;

    // The session's reports.
    virtual void SendCollision(int ownerIndex, int otherId, int playerId) = 0;
    virtual void SendCrash() = 0;
    virtual void FlushDeletedObjects() = 0;
    // The flight's end and the next player's plane (landed, destroyed, on
    // water, crash-landed).
    virtual void EndPlayerFlight(int code, INTERFACE_OBJECT* killer) = 0;
    virtual void CreatePlayerPlane(int landed, int destroyed, int onWater, int crashLanded) = 0;
    // Asks for a restart in place at the plane's airfield.
    virtual void MoveToStartAirfield(int airfield) = 0;
    virtual void ReportObjectDestroyed(INTERFACE_OBJECT& object, int code, INTERFACE_OBJECT* by) = 0;
    // The plane explodes (plane: true) and goes; a parachutist goes.
    virtual void ExplodeAndDelete(INTERFACE_OBJECT& plane) = 0;
    virtual void Delete(INTERFACE_OBJECT& object) = 0;
    virtual void ExplodePlayer() = 0;
    // The parachutist bounces off the plane.
    virtual void Bounce(INTERFACE_OBJECT& parachutist, INTERFACE_OBJECT& plane) = 0;
    virtual void TouchDown() = 0;
    // The ground object takes damage from the player's plane.
    virtual void DamageGround(INTERFACE_OBJECT& object, float damage) = 0;
    // The object's projectile test over the projectile grid.
    virtual void TestProjectiles(INTERFACE_OBJECT& object) = 0;
};

}  // namespace MISSION_LOOP
