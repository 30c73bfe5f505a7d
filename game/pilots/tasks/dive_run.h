#pragma once

// One diving attack of a single plane on a ground point and the recovery
// after it: PT_GROUND_ATTACK, made by PLNGROUNDATTACKFACTORY for the
// dive-bombing groups. At start it plans a dive entry point and a dive
// angle by the plane's height above the target, then steers to the entry,
// hands the dive to "dive2org", turns away, levels, climbs 500 and holds
// level flight (state 7) until its strategy ends it. Points are in the
// flight frame (x, up, north).

#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

// The dive angle (negative, rad), pull-out height and least turn (rad) of
// a ground-attack dive begun that high above the target.
struct DIVE_BAND {
    float dive, pullOut, leastTurn;
};
DIVE_BAND GroundAttackBand(float height);

// The ship's dive (PT_DIVEBOMB_SHIP) flies the same run with its own
// target, bands and dive manoeuvre, through the protected steps below.
class PT_GROUND_ATTACK : public PLANE_TASK {
public:
    // 0 choose, 1 aim, 2 to the entry, 3 dive, 4 and 5 recover, 6 climb, 7 level and done.
    PT_GROUND_ATTACK(AI::TASKFACTORYI& factory, const VECTOR3& at) : PLANE_TASK(factory), target(at) {}
    const char* GetName() const override;
    void Start(TASK_PLANE* plane) override;
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE* plane) override { Finish(plane); }

    int state = 0;
    bool useBombs = true;
    bool turnRight = false;
    VECTOR3 target{};
    VECTOR3 entry{};
    float height = 0.0f;
    float pullOut = 0.0f;
    float heading = 0.0f;
    float diveAngle = 0.0f;

protected:
    // Sets the bombs, target, height and what the band needs; false ends the task.
    virtual bool Choose(TASK_PLANE& plane);
    virtual DIVE_BAND Band(float h) const { return GroundAttackBand(h); }
    // Whether a run too close to set up and too low is given up.
    virtual bool GivesUpClose() const { return true; }
    // The dive at the entry; false ends the task.
    virtual bool BeginDive(TASK_PLANE& plane);

private:
    void Plan(TASK_PLANE& plane);
    void FlyToEntry(TASK_PLANE& plane);
};

class PLNGROUNDATTACKFACTORY final : public PLANE_TASKFACTORY {
public:
    // In the direct list, of the attack kind.
    PLNGROUNDATTACKFACTORY() { SetKind(AI::kTaskKindAttack); }
    // Planes of class 2 at most that carry bombs: 0 with a target, 1 without; else 2.
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

}  // namespace PILOTS
