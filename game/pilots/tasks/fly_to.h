#pragma once

// Flying to a point: the cruise altitude for a destination
// (FlyToAltitude), the fly-to base task PLNTASKFLYTO with its start (a
// plane on the ground takes off first) and its steering step FlyTowards,
// which other tasks call every update, and the single plane's 'Goto' task
// PLNTASKFLYTOORG3 made by PLNFLYTOFACTORY. Points are in the units' frame
// (x, north, up).

#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

struct MNVR_PARAMS;

// The cruise altitude toward the destination; the horizontal distance to
// it is written when asked for. One table draw.
float FlyToAltitude(const VECTOR3& destination, TASK_PLANE& plane, float* horizontalDistance);

// The heading and pitch errors of a direction from a forward axis (units'
// frame): the heading error reduced to -pi .. pi.
void AngleErrors(const VECTOR3& direction, const VECTOR3& forward, float& heading, float& pitch);

// Starts the manoeuvre of that short name: its result code, 8 when the
// program registers none of that name.
int RequestManeuver(PILOT_PLANE& plane, const char* shortName, const MNVR_PARAMS& params);
int RequestManeuver(PILOT_PLANE& plane, const char* shortName);

class PLNTASKFLYTO : public PLANE_TASK {
public:
    // Steering states.
    enum STATE { kChoose = 0, kCruise = 1, kFinal = 2, kTurn = 3, kDescend = 4, kClimb = 5 };
    using PLANE_TASK::PLANE_TASK;
    const char* GetName() const override;
    void Start(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE* plane) override;
    void Suspend(TASK_PLANE* plane) override;
    // One steering step toward the destination; true when arrived.
    bool FlyTowards(TASK_PLANE& plane, const VECTOR3& destination, float tolerance, float throttleBias);

    int state = kChoose;

private:
    void Choose(PILOT_PLANE& pilot, float dz, float O, float L, float vz, float ah, float av, float c,
                float cosA, float W, float T);
    void Cruise(PILOT_PLANE& pilot, float h, float v, int planeClass);
    bool Final(PILOT_PLANE& pilot, const VECTOR3& destination, float h, float v, float ah, float av, float c,
               float cosA, float L, float O, int planeClass);
    void Climb(PILOT_PLANE& pilot, const VECTOR3& destination, float dz, float ah);
};

class PLNTASKFLYTOORG3 final : public PLNTASKFLYTO {
public:
    PLNTASKFLYTOORG3(AI::TASKFACTORYI& factory, const VECTOR3& to, float tol)
        : PLNTASKFLYTO(factory), destination(to), tolerance(tol) {}
    void Update(TASK_PLANE* plane) override;

    VECTOR3 destination;
    float tolerance;
};

class PLNFLYTOFACTORY final : public PLANE_TASKFACTORY {
public:
    PLNFLYTOFACTORY() : PLANE_TASKFACTORY(AI::kTaskKindGoto) {}
    // Planes only: refused (1) without a target.
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

// The per-class turn radius, bank and pitch limits of the fly-to steering.
float FlyToTurnRadius(int planeClass);
float FlyToMaxBank(int planeClass);
float FlyToMaxPitch(int planeClass);

}  // namespace PILOTS
