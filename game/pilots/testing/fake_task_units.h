#pragma once

// A plane and a group for the plane-task tests: the plane is a unit of
// class "PLANE" flown by a recording pilot's view, with settable facts and
// its weapon calls logged; the group is a unit of class "PLNGROUP" over
// such planes, its leader first. Both clear their task stacks when they go.

#include <string>
#include <utility>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/testing/fake_guns.h"
#include "pilots/tasks/task_units.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace PILOTS_TESTING {

class FAKE_TASK_GROUP;

class FAKE_TASK_PLANE final : public AI::UNITI, public PILOTS::TASK_PLANE {
public:
    FAKE_TASK_PLANE();
    ~FAKE_TASK_PLANE() override;

    RECORDING_PILOT_PLANE pilot;
    PILOTS::TASK_PLANE_FACTS facts;
    int side = 0;
    FAKE_TASK_GROUP* group = nullptr;
    std::vector<std::string> weaponCalls;
    bool shipAirfieldNear = false;
    AI_TESTING::FAKE_TARGET gunTarget;

    // Units' frame (x, north, up) over the pilot's flight frame.
    void Place(const VECTOR3& at, const VECTOR3& velocity);
    int WeaponCount(const std::string& name) const;

    const char* GetName() const override { return "fake plane"; }
    const char* GetClassName() const override { return "PLANE"; }
    int GetSide() const override { return side; }
    VECTOR3 GetPosition() const override;
    AI::UNITI* GetGroup() const override;
    AI::UNITI* GetNextMember() const override;
    AI::UNITI* GetPrevMember() const override;
    AI::GUNTARGET* GetGunTarget() override;
    bool CanInterruptTask() const override;

    AI::UNITI& Unit() override { return *this; }
    PILOTS::PILOT_PLANE& Pilot() override { return pilot; }
    PILOTS::TASK_PLANE_FACTS Facts() const override { return facts; }
    void FireRockets() override { weaponCalls.push_back("FireRockets"); }
    void StopRockets() override { weaponCalls.push_back("StopRockets"); }
    void PressTriggers() override { weaponCalls.push_back("PressTriggers"); }
    void ReleaseTriggers() override { weaponCalls.push_back("ReleaseTriggers"); }
    void FireGunsAt(AI::UNITI&) override { weaponCalls.push_back("FireGunsAt"); }
    void HoldFire() override { weaponCalls.push_back("HoldFire"); }
    bool TakeNearestShipAirfield(float) override { return shipAirfieldNear; }
    // The sortie and wingman tasks' calls: placed in the air where and how.
    struct AIR_PLACE {
        double position[3] = {};
        VECTOR3 forward{};
        bool withUp = false;
        VECTOR3 up{};
    };
    std::vector<AIR_PLACE> airPlaces;
    VECTOR3 formationOffset{0.0f, -30.0f, 0.0f};
    int groupFormation = 0;
    bool inWorld = true, user = false, idlePilot = true, rightCircuit = true;
    int handedToPlayer = 0;
    void PlaceInAir(const double* position, const VECTOR3& forward, const VECTOR3* up) override;
    VECTOR3 GroupFormationOffset(int) const override { return formationOffset; }
    void SetGroupFormation(int kind) override { groupFormation = kind; }
    bool InWorld() const override { return inWorld; }
    bool IsUserPlane() const override { return user; }
    bool HasIdlePilot() const override { return idlePilot && pilot.CurrentManeuver() == nullptr; }
    void HandToPlayer() override {
        ++handedToPlayer;
        idlePilot = false;
    }
    bool RightCircuit() const override { return rightCircuit; }
};

class FAKE_TASK_GROUP final : public AI::UNITI, public PILOTS::TASK_GROUP {
public:
    ~FAKE_TASK_GROUP() override;
    std::vector<FAKE_TASK_PLANE*> members;
    bool onGround = false;

    void Add(FAKE_TASK_PLANE& plane);

    const char* GetName() const override { return "PlnGroup"; }
    const char* GetClassName() const override { return "PLNGROUP"; }
    int GetSide() const override { return members.empty() ? -1 : members.front()->side; }
    VECTOR3 GetPosition() const override;
    AI::UNITI* GetFirstMember() const override;
    AI::UNITI* GetLastMember() const override;
    int GetUnitCount() const override { return static_cast<int>(members.size()); }
    bool CanInterruptTask() const override;

    AI::UNITI& Unit() override { return *this; }
    int MemberCount() const override { return static_cast<int>(members.size()); }
    AI::UNITI* Member(int index) const override;
    bool IsOnGround() const override { return onGround; }
    void RemovePlane(AI::UNITI& plane) override;
    void PutOutOfAction(AI::UNITI& plane) override;
    // The loadouts asked for; each gives the leader loadoutBombs when set,
    // and a torpedo loadout (kind 5) loadoutTorpedoes.
    struct LOADOUT {
        int kind;
        bool fullFuel, forShip;
    };
    std::vector<LOADOUT> loadouts;
    int loadoutBombs = -1;
    int loadoutTorpedoes = -1;
    bool SelectTaskLoadout(int kind, bool fullFuel, bool forShip) override;
};

// One task step of the unit's top task (nothing for the idle task).
void StepTopTask(AI::UNITI& unit);

}  // namespace PILOTS_TESTING
