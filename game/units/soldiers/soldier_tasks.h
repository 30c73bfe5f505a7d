#pragma once

// The tasks of soldiers and legions: a soldier's go-to, follow-the-leader
// and attack, a legion's go-to (marching in formation, regrouping when the
// radius grows past 0.2 n + 35 until it is back below 0.2 n + 28) and area
// attack (members search from posts round a scene and attack what they
// find). The factories are the program's, one per task kind.

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gun_target.h"
#include "units/soldiers/legion.h"

namespace AI {

class SOLDIER;

// "VelCoef" of the ai commands (0.2): how much of the arrival speed's
// difference the throttle takes in the last 5 m.
float ArrivalSpeedGain();

TASKFACTORYI& SoldierGoToFactory();
// The one follow task (kind 5, pushed directly).
TASKFACTORYI& SoldierFollowFactory();
TASKFACTORYI& SoldierAttackFactory();
TASKFACTORYI& LegionGoToFactory();
TASKFACTORYI& LegionAttackFactory();
// Makes the factories (and so their kinds' lists) exist, the player's too.
void RegisterSoldierTasks();

class LEGIONGOTOORG2 final : public TASK<LEGION> {
public:
    LEGIONGOTOORG2(TASKFACTORYI& factory, const UNITI& goal);
    void Start(LEGION* legion) override;
    void Update(LEGION* legion) override;
    void Finish(LEGION* legion) override;
    bool InFormation() const { return inFormation_; }

private:
    void Regroup(LEGION& legion);
    void March(LEGION& legion);
    float goalX_, goalY_, goalRadius_;
    bool inFormation_ = true;
};

// LEGIONATTACKAREA's posts round the area: member i's search post (one for
// every 4 members) and its own post.
VECTOR3 SearchPost(int index, int count, const VECTOR3& centre, float radius, float baseAngle);
VECTOR3 MemberPost(int index, int count, const VECTOR3& centre, float radius, float baseAngle);
int SearchPostCount(int count);

class LEGIONATTACKAREA final : public TASK<LEGION>, public LEGION::LEAVE_WATCHER {
public:
    LEGIONATTACKAREA(TASKFACTORYI& factory, const UNITI& scene);
    void Start(LEGION* legion) override;
    void Update(LEGION* legion) override;
    void Finish(LEGION* legion) override;
    void SoldierLeaving(LEGION& legion, SOLDIER& soldier) override;
    float BaseAngle() const { return baseAngle_; }
    bool Watching() const { return watched_ != nullptr; }

private:
    void Handle(LEGION& legion, SOLDIER& member);
    VECTOR3 centre_;
    float radius_;
    float baseAngle_ = 0;
    int cursor_ = 0;
    LEGION* watched_ = nullptr;
};

class SOLDIERATTACK final : public TASK<SOLDIER>,
                            public GAME::RECEIVER<REMOVEGUNTGT>,
                            public GAME::RECEIVER<GUNEVENT> {
public:
    SOLDIERATTACK(TASKFACTORYI& factory, GUNTARGET* target);
    ~SOLDIERATTACK() override;
    void Start(SOLDIER* soldier) override;
    void Update(SOLDIER* soldier) override;
    void Finish(SOLDIER* soldier) override;
    void Receive(REMOVEGUNTGT& event) override;
    void Receive(GUNEVENT& event) override;
    int State() const { return state_; }
    int HitCounter() const { return hits_; }
    GUNTARGET* Target() const { return target_; }

private:
    GUNTARGET* target_;
    int hits_ = 0;
    int state_ = 0;
    VECTOR3 relocation_{0, 0, 0};
    SOLDIER* soldier_ = nullptr;
};

}  // namespace AI
