#pragma once

// The player's collisions, checked once a tick in this order: the player's
// object against the other planes and the parachutists, against the ground
// objects of the nine cells around it (the crash reason chosen by the
// object's kind, the object's damage, the flight's end and the next plane),
// and the planes' and parachutists' tests against the projectile grid. The
// objects above the mission answer through COLLISION_SUBJECTS; the flight's
// end is written to the frame's FLIGHT_END_STATE.

#include <cstdint>

class CELL_TABLE;
class INTERFACE_OBJECT;
class MISSION_REGISTRY;

namespace MISSION_LOOP {

struct COLLISION_SUBJECTS;
struct COLLISION_PLANE;
struct FLIGHT_END_STATE;

class PLAYER_COLLISIONS {
public:
    // Every ground class but the parked planes' bits.
    static constexpr std::uint32_t kGroundMask = 0x1FE0;
    static constexpr int kPlaneKind = 1;
    static constexpr int kParachutistKind = 6;
    static constexpr int kSoldierKind = 17;
    static constexpr int kRammedResult = 4;

    PLAYER_COLLISIONS(COLLISION_SUBJECTS& subjects, MISSION_REGISTRY& registry, CELL_TABLE& groundCells,
                      FLIGHT_END_STATE& end);

    void CheckPlayerPlaneCollisions(bool flightActive);
    void CheckPlayerGroundCollisions();
    void CheckProjectileProximity();

    // The damage a player's plane does to a ground object it hits: the
    // arena's table value for the type when above 0, else from the loads.
    static float GroundDamage(const COLLISION_PLANE& plane, float tableValue);

private:
    struct CRASH {
        bool crash = true;
        bool explode = true;
        bool soft = false;
        bool damagesObject = true;
    };
    bool PlaneSkipped(const COLLISION_PLANE& facts, int playerId);
    // True: the pass ends.
    bool MeetPlaneAsPlane(INTERFACE_OBJECT& player, INTERFACE_OBJECT& other);
    bool MeetPlaneAsParachutist(INTERFACE_OBJECT& player, INTERFACE_OBJECT& other);
    void DestroyedByPlane(INTERFACE_OBJECT& player, INTERFACE_OBJECT& other);
    void CheckParachutists(INTERFACE_OBJECT& player);
    void EndFlight(int code, INTERFACE_OBJECT* killer);
    CRASH ChooseCrash(INTERFACE_OBJECT& player, INTERFACE_OBJECT& object, int kind);
    void Crash(INTERFACE_OBJECT& player, INTERFACE_OBJECT& object, int kind, const CRASH& crash);

    COLLISION_SUBJECTS& subjects_;
    MISSION_REGISTRY& registry_;
    CELL_TABLE& groundCells_;
    FLIGHT_END_STATE& end_;
};

}  // namespace MISSION_LOOP
