#pragma once

// The tank half of a tank group's defence of a scene (task kind 4): what
// the defence strategy asks of the task stacks, factories and terrain,
// answered over the tank groups and tasks (`AI::TANK_GROUP_DEFENCE_TASKS`),
// and the strategy as the group's task, made by the kind-4 factory
// `AI::TANKGROUPDEFENCEFACTORY` through `AI::TANKSTRATEGYDEFENCEFACTORY`.

#include <cstdint>
#include <memory>

#include "ai/framework/task.h"
#include "ai/ground/tank_strategy_defence.h"

namespace AI {

class TANKGROUP;

class TANK_GROUP_DEFENCE_TASKS final : public TANK_DEFENCE_TASKS {
public:
    UNITI* Member(UNITI& group, int index) override;
    int MemberCount(UNITI& group) override;
    bool IsEnemyOf(UNITI& unit, UNITI& other) override { return unit.IsEnemyOf(other); }
    float Size(UNITI& unit) override { return unit.GetRadius(); }
    void PopTask(UNITI& unit) override { unit.PopTask(); }
    void PushTaskOfKind(UNITI& unit, int kind, UNITI* target) override { unit.PushTaskOfKind(kind, target); }
    int TopTaskKind(UNITI& unit) override;
    bool OnlyIdleBelowTop(UNITI& unit) override;
    bool GoToTarget(UNITI& unit, VECTOR3& position) override;
    // The group's leader drives to the place and the others follow it.
    bool GiveGroupGoTo(UNITI& group, const DUMMYUNIT_PLACE& place) override;
    // Every member attacks the scene.
    void GiveGroupAttack(UNITI& group, UNITI& scene) override;
    void GiveTankGoTo(UNITI& tank, const DUMMYUNIT_PLACE& place) override;
    UNITI* FindGroundTarget(int side, VECTOR3 centre, float reach, RING_POINT place) override;
    int GunOwnerSide(UNITI& tank) override { return tank.GetSide(); }
    int SurfaceTypeAt(float x, float y) override;
    std::uint32_t RandomDraw() override;
    void LinkTankLeft(UNITI& group, TANKSTRATEGYDEFENCE& task) override;
    void UnlinkTankLeft(UNITI& group, TANKSTRATEGYDEFENCE& task) override;

    static TANK_GROUP_DEFENCE_TASKS& Instance();

private:
    std::uint32_t seed_ = 0x2545F491u;
};

class TANKGROUPDEFENCETASK final : public TASK<TANKGROUP> {
public:
    TANKGROUPDEFENCETASK(TASKFACTORYI& factory, TANKSTRATEGYDEFENCE* strategy)
        : TASK<TANKGROUP>(factory), strategy_(strategy) {}
    ~TANKGROUPDEFENCETASK() override { TANKSTRATEGYDEFENCEFACTORY::DeleteTask(strategy_); }
    void Start(TANKGROUP* group) override;
    void Resume(TANKGROUP* group) override;
    void Update(TANKGROUP* group) override;
    void Finish(TANKGROUP* group) override;
    void Suspend(TANKGROUP* group) override;
    UNITI* GetTarget() const override { return strategy_->Target(); }
    TANKSTRATEGYDEFENCE& Strategy() const { return *strategy_; }

private:
    TANKSTRATEGYDEFENCE* strategy_;
};

// Kind 4: a tank group against a scene.
class TANKGROUPDEFENCEFACTORY final : public TASKFACTORY<TANKGROUP> {
public:
    TANKGROUPDEFENCEFACTORY() : TASKFACTORY<TANKGROUP>(kTaskKindDefence) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKGROUPDEFENCEFACTORY& Instance();

private:
    TANKSTRATEGYDEFENCEFACTORY strategies_{TANK_GROUP_DEFENCE_TASKS::Instance()};
};

// The tank task factories into their kinds' lists (the go-to, attack and
// defence ones); once is enough.
void RegisterTankTaskFactories();

}  // namespace AI
