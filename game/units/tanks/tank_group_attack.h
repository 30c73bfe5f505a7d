#pragma once

// A tank group's attack (task kind 3): the group first marches to the
// target when it stands farther than 1.2 r + 350 from it, then its idle
// tanks spread on a ring of radius 1.2 r + 100 around the target, each
// attacking a hostile ground target found near its ring slot (one order a
// frame), or driving toward its slot.

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "core/maths/vector.h"

namespace AI {

class TANKGROUP;

// Member i's slot of count on the ring: the target plus the ring vector
// turned by i x 2 pi / count.
VECTOR3 AttackRingSlot(const VECTOR3& target, float ringX, float ringY, int i, int count);

class TANKSTRATEGYATTACK final : public TASK<TANKGROUP>, public UNITI::REMOVAL_WATCHER {
public:
    TANKSTRATEGYATTACK(TASKFACTORYI& factory, UNITI* target);
    ~TANKSTRATEGYATTACK() override;
    const char* GetName() const override { return "Attack"; }
    void Start(TANKGROUP* group) override;
    void Update(TANKGROUP* group) override;
    void Finish(TANKGROUP* group) override;
    // Covered by another order (a march) it keeps its target for its resumption.
    void Suspend(TANKGROUP*) override {}
    void OnGunTargetRemoved(UNITI& unit) override;
    UNITI* GetTarget() const override { return target_; }
    // The march above asking (task code 5) whether the tank named as sender
    // is near enough: within 1.2 r + 800 of the target the march ends
    // there (answered 0) and the group attacks from where it stands.
    void OnMessage(int type, void* payload, UNITI* sender, UNITI* subject) override;

    bool Marching() const { return march_; }
    float RingX() const { return ringX_; }
    float RingY() const { return ringY_; }

private:
    // The ring and the attack area round the target, from where the leader stands.
    void LayRing(TANKGROUP& group);
    bool TargetLost(TANKGROUP& group) const;

    UNITI* target_;
    bool march_ = true;
    bool ringLaid_ = false;
    VECTOR3 t_{0, 0, 0};
    float ringX_ = 0, ringY_ = 0;
    VECTOR3 areaMin_{0, 0, 0}, areaMax_{0, 0, 0};
};

class TANKSTRATEGYATTACKFACTORY final : public TASKFACTORY<TANKGROUP> {
public:
    TANKSTRATEGYATTACKFACTORY() : TASKFACTORY<TANKGROUP>(kTaskKindAttack) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKSTRATEGYATTACKFACTORY& Instance();
};

}  // namespace AI
