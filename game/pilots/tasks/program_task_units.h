#pragma once

// The program's planes and groups as their tasks see them: adapters made
// for one call over PLANES::PLANE (its pilot's view through
// PLANE_PILOT_ADAPTER) and PLANES::PLNGROUP; and the triggers a plane's
// task holds, which the planes' trigger query answers with the manoeuvre's.

#include "pilots/plane_pilot_adapter.h"
#include "pilots/tasks/task_units.h"

namespace PLANES {
class PLANE;
class PLNGROUP;
}  // namespace PLANES

namespace PILOTS {

class PROGRAM_TASK_PLANE final : public TASK_PLANE {
public:
    explicit PROGRAM_TASK_PLANE(PLANES::PLANE& plane);
    AI::UNITI& Unit() override;
    PILOT_PLANE& Pilot() override { return pilot_; }
    TASK_PLANE_FACTS Facts() const override;
    void FireRockets() override;
    void StopRockets() override;
    void PressTriggers() override;
    void ReleaseTriggers() override;
    void FireGunsAt(AI::UNITI& target) override;
    void HoldFire() override;
    bool TakeNearestShipAirfield(float distance) override;
    void PlaceInAir(const double* position, const VECTOR3& forward, const VECTOR3* up) override;
    VECTOR3 GroupFormationOffset(int kind) const override;
    void SetGroupFormation(int kind) override;
    bool InWorld() const override;
    bool IsUserPlane() const override;
    bool HasIdlePilot() const override;
    void HandToPlayer() override;
    bool RightCircuit() const override;

private:
    PLANES::PLANE& plane_;
    PLANE_PILOT_ADAPTER pilot_;
};

class PROGRAM_TASK_GROUP final : public TASK_GROUP {
public:
    explicit PROGRAM_TASK_GROUP(PLANES::PLNGROUP& group) : group_(group) {}
    AI::UNITI& Unit() override;
    int MemberCount() const override;
    AI::UNITI* Member(int index) const override;
    bool IsOnGround() const override;
    void RemovePlane(AI::UNITI& plane) override;
    void PutOutOfAction(AI::UNITI& plane) override;
    bool SelectTaskLoadout(int kind, bool fullFuel, bool forShip) override;

private:
    PLANES::PLNGROUP& group_;
};

// The triggers the plane's task holds (AI::PILOT_TRIGGERS codes; none: -1).
int TaskHeldTriggers(const AI::UNITI& plane);

}  // namespace PILOTS
