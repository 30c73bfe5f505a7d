#pragma once

// The plane and the plane group as their tasks see them. A task plane is a
// unit with a pilot's view of its plane (PILOT_PLANE, flight frame) and the
// facts its orders need; a task group is a unit with its members in order,
// the leader first. The program's planes and groups answer through adapters
// made for one call (TASK_PLANE_REF, TASK_GROUP_REF); tests' units answer
// themselves by deriving from both faces.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/maths/vector.h"

namespace AI {
class UNITI;
}

namespace PILOTS {

class PILOT_PLANE;

// Frames: the flight model keeps (x, up, north), the units (x, north, up).
inline VECTOR3 SwapUpNorth(const VECTOR3& v) {
    return VECTOR3{v.x, v.z, v.y};
}

struct TASK_PLANE_FACTS {
    int planeClass = 0;  // 0 and 1 fighters, 2 to 5 bombers
    int engineKind = 0;  // 2 flies the boost throttle levels
    bool hasAirfield = false;
    bool atSpot = false;  // standing at a spot of a deck
    bool shipAirfield = false;
    float fuel = 1.0f, fullFuel = 1.0f;
    float flightSeconds = 0.0f;
    // Out of the fight: its state bits or a wrecked damage counter.
    bool outOfFight = false;
    int bombs = 0, rockets = 0, torpedoes = 0;
    float gunAmmo = 0.0f, gunAmmoArmed = 0.0f;
    int guns = 0;
    bool gunsFiring = false;
    // No gun reports firing.
    bool gunsQuiet = true;
    bool isFree = true;
};

class TASK_PLANE {
public:
    virtual ~TASK_PLANE() = default;
    virtual AI::UNITI& Unit() = 0;
    virtual PILOT_PLANE& Pilot() = 0;
    virtual TASK_PLANE_FACTS Facts() const = 0;
    virtual void FireRockets() = 0;
    virtual void StopRockets() = 0;
    // Both gun groups' triggers.
    virtual void PressTriggers() = 0;
    virtual void ReleaseTriggers() = 0;
    // The plane's guns are told to fire at the target, until HoldFire.
    virtual void FireGunsAt(AI::UNITI& target) = 0;
    virtual void HoldFire() = 0;
    // The nearest ship airfield of the plane's camp becomes its airfield
    // (none found: no airfield); false when none lies within the distance.
    virtual bool TakeNearestShipAirfield(float distance) = 0;

    // What the sortie and wingman tasks ask besides.
    // The plane placed in flight at a flight-frame position along the
    // forward axis (level without an up axis).
    virtual void PlaceInAir(const double* /*position*/, const VECTOR3& /*forward*/, const VECTOR3* /*up*/) {}
    // The plane's slot in its group's formation of that kind (7: the
    // group's own), as (lateral, along, vertical); zero without a group.
    virtual VECTOR3 GroupFormationOffset(int /*kind*/) const { return VECTOR3{0.0f, 0.0f, 0.0f}; }
    // The plane's group flies the formation of that kind.
    virtual void SetGroupFormation(int /*kind*/) {}
    virtual bool InWorld() const { return true; }
    // The user's plane, and whether its pilot is the idle one.
    virtual bool IsUserPlane() const { return false; }
    virtual bool HasIdlePilot() const { return false; }
    // The player's pilot flies the plane.
    virtual void HandToPlayer() {}
    // The airfield's circuit is flown to the right.
    virtual bool RightCircuit() const { return true; }
};

class TASK_GROUP {
public:
    virtual ~TASK_GROUP() = default;
    virtual AI::UNITI& Unit() = 0;
    virtual int MemberCount() const = 0;
    // The member at the index, the leader at 0; null beyond the last.
    virtual AI::UNITI* Member(int index) const = 0;
    virtual bool IsOnGround() const = 0;
    // The plane leaves the group (told with code 1, its stack cleared).
    virtual void RemovePlane(AI::UNITI& plane) = 0;
    // The plane goes to the front of the list of planes out of action.
    virtual void PutOutOfAction(AI::UNITI& plane) = 0;
    // The group's planes take the loadout of that task kind (3 bombs),
    // with full tanks when asked; for a ship target the bombs carry the
    // delay fuse (without it a bomb does not skip off the water) and
    // external stations go first; false when none was set.
    virtual bool SelectTaskLoadout(int /*kind*/, bool /*fullFuel*/, bool /*forShip*/) { return false; }
};

// The unit as a task plane for the life of this object: the unit itself
// when it is one, else an adapter over the program's plane; null for any
// other unit.
class TASK_PLANE_REF {
public:
    explicit TASK_PLANE_REF(AI::UNITI* unit);
    ~TASK_PLANE_REF();
    TASK_PLANE_REF(const TASK_PLANE_REF&) = delete;
    TASK_PLANE_REF& operator=(const TASK_PLANE_REF&) = delete;
    TASK_PLANE* get() const { return plane_; }
    static constexpr std::size_t kStorage = 1024;

private:
    alignas(16) unsigned char storage_[kStorage];
    TASK_PLANE* plane_ = nullptr;
    bool owned_ = false;
};

class TASK_GROUP_REF {
public:
    explicit TASK_GROUP_REF(AI::UNITI* unit);
    ~TASK_GROUP_REF();
    TASK_GROUP_REF(const TASK_GROUP_REF&) = delete;
    TASK_GROUP_REF& operator=(const TASK_GROUP_REF&) = delete;
    TASK_GROUP* get() const { return group_; }
    static constexpr std::size_t kStorage = 64;

private:
    alignas(16) unsigned char storage_[kStorage];
    TASK_GROUP* group_ = nullptr;
    bool owned_ = false;
};

// The class-name tests of the factories.
bool IsPlaneUnit(const AI::UNITI* unit);
bool IsGroupUnit(const AI::UNITI* unit);

// The world's planes out of action, newest first, by unit handle.
std::deque<std::uint32_t>& OutOfActionPlanes();

}  // namespace PILOTS
