#pragma once

// Level bombing of a ground point by a group. The group strategy
// PS_LEVELBOMBING (made by PLNLEVELBOMBINGFACTORY) leads the group with
// fly-to orders to an initial point and a run-in point, then gives the
// leader PT_LEVELBOMBING (made by PLNLBOMBFACTORY), which flies the run,
// releases and turns away; the others follow as wingmen and release when
// the leader reports its bombs away, and again 500 steps after the run
// began. The leader's task talks to its group through two private message
// types. The plane task's points are in the flight frame (x, up, north),
// the strategy's in the units' frame (x, north, up).

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

// The program-wide numbers of the bomb run's two messages.
int BombRunStartedMessage();
int BombsAwayMessage();

// A flying plane with a bomb, given a target of no side or a hostile one:
// 0, else 2. Shared by the factories of bombing runs.
int AcceptBomberWithTarget(AI::UNITI* unit, void* target);

class PT_LEVELBOMBING final : public PLANE_TASK {
public:
    PT_LEVELBOMBING(AI::TASKFACTORYI& factory, const VECTOR3& at) : PLANE_TASK(factory), target(at) {}
    const char* GetName() const override;
    void Start(TASK_PLANE* plane) override;
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE*) override {}

    // 0 choose, 1 aim, 2 to the aim point, 3 run in, 4 release ahead,
    // 5 release, 6 leave, 7 turn away, 8 done.
    int phase = 0;
    std::uint32_t releaseCounter = 0;
    VECTOR3 target{};  // its up the ground height once started
    VECTOR3 aim{};
    float heading = 0.0f, pitch = 0.0f;
    bool turnLeft = false;

private:
    void Post(TASK_PLANE& plane, int type);
    // Pitch, heading and the heading error toward the aim point.
    float AimAngles(TASK_PLANE& plane);
    void ToAimPoint(TASK_PLANE& plane, float d, bool behind);
    void RunIn(TASK_PLANE& plane, float d, bool behind);
    void Leave(TASK_PLANE& plane, float d);
};

class PLNLBOMBFACTORY final : public PLANE_TASKFACTORY {
public:
    // In the direct list, of the attack kind.
    PLNLBOMBFACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override { return AcceptBomberWithTarget(unit, param); }
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

// The bombing height above a target on ground that high for a leader of
// that class, before the 300 floor.
float LevelBombingHeight(int planeClass, float groundHeight);

class PS_LEVELBOMBING final : public GROUP_TASK {
public:
    PS_LEVELBOMBING(AI::TASKFACTORYI& factory, const VECTOR3& at, float bombingHeight, float transitAltitude);
    const char* GetName() const override;
    void Start(TASK_GROUP* group) override;
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override;
    void Suspend(TASK_GROUP* group) override;
    void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI* subject) override;

    float height = 300.0f;
    float bombingAltitude = 0.0f;
    float approachAltitude = 0.0f;
    std::uint32_t runMark = 0;  // the leader's step count at its run's start; 0 none
    VECTOR3 target{};
    int phase = 0;

private:
    // Pushes the group's fly-to to a point; true when it went on.
    bool FlyTo(TASK_GROUP& group, const VECTOR3& at, float radius);
    void StartRun(TASK_GROUP& group);
    void EndRun(TASK_GROUP& group);
};

class PLNLEVELBOMBINGFACTORY final : public GROUP_TASKFACTORY {
public:
    // In the direct list, of the attack kind.
    PLNLEVELBOMBINGFACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

}  // namespace PILOTS
