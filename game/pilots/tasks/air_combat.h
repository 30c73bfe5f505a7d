#pragma once

// Air combat: a fighter attacking an enemy plane
// (ATTACKPLANEBYFIGHTERTASK, pushed by name through
// ATTACKPLANEBYFIGHTERTASKFACTORY): rockets and guns when the geometry
// allows, an air-combat manoeuvre chosen from the situation or direct
// steering; and a group of fighters attacking an enemy plane or group
// (ATTACKPLANEBYGROUPTASK, made by ATTACKPLANEBYGROUPFACTORY of the
// 'Attack' list), which sets its idle planes on the enemy planes one after
// another and pairs spare planes as wingmen. Both follow their target's
// removal.

#include "ai/framework/unit.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

struct MNVR_PARAMS;

class ATTACKPLANEBYFIGHTERTASK final : public PLANE_TASK, public AI::UNITI::REMOVAL_WATCHER {
public:
    ATTACKPLANEBYFIGHTERTASK(AI::TASKFACTORYI& factory, AI::UNITI* target);
    ~ATTACKPLANEBYFIGHTERTASK() override;
    void Start(TASK_PLANE* plane) override;
    void Resume(TASK_PLANE*) override {}
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE* plane) override;
    void Suspend(TASK_PLANE* plane) override;
    AI::UNITI* GetTarget() const override { return target_; }
    void OnGunTargetRemoved(AI::UNITI& unit) override;
    void Unsubscribe();

private:
    void Guns(TASK_PLANE& plane, const TASK_PLANE_FACTS& facts, float dist, float cosA, float size);
    // Steps 6 to 10: a manoeuvre for the situation, else direct steering.
    void Fly(TASK_PLANE& plane, const MNVR_PARAMS& params, float h, float dz, float ah, float av, float cosA,
             float dist, float closing, float alignment);
    AI::UNITI* target_;
};

class ATTACKPLANEBYGROUPTASK final : public GROUP_TASK, public AI::UNITI::REMOVAL_WATCHER {
public:
    ATTACKPLANEBYGROUPTASK(AI::TASKFACTORYI& factory, AI::UNITI* target);
    ~ATTACKPLANEBYGROUPTASK() override;
    void Start(TASK_GROUP*) override {}
    void Resume(TASK_GROUP*) override {}
    void Suspend(TASK_GROUP*) override {}
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP*) override { Unsubscribe(); }
    void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI* subject) override;
    AI::UNITI* GetTarget() const override { return target_; }
    void OnGunTargetRemoved(AI::UNITI& unit) override;
    void Unsubscribe();

private:
    // The next plane of the target's group (or its first when the target
    // is the last), subscribed.
    void MoveTargetOn();
    AI::UNITI* target_;
};

class ATTACKPLANEBYFIGHTERTASKFACTORY final : public PLANE_TASKFACTORY {
public:
    ATTACKPLANEBYFIGHTERTASKFACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override;
};

class ATTACKPLANEBYGROUPFACTORY final : public GROUP_TASKFACTORY {
public:
    ATTACKPLANEBYGROUPFACTORY() : GROUP_TASKFACTORY(AI::kTaskKindAttack) {}
    int Refuse(AI::UNITI* unit, void* param) override;
    // A group's task for a group, a fighter's task for a plane.
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override;
};

// The rule of spent weapons: fuel below 20 %, or by class the guns (below
// 5 when armed with more than 10), rockets, bombs and torpedoes used up.
bool HasSpentWeapons(const TASK_PLANE_FACTS& facts);

}  // namespace PILOTS
