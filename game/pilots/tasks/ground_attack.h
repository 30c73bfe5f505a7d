#pragma once

// A group's attack on a place on the ground (a scene or a marker point):
// PS_GROUNDATTACK for fighters with guns and rockets, PS_DIVEBOMBING for
// dive bombers. Both lead the group to an approach point and a run-in
// point, then hand the ground targets round the place to their planes one
// plane a step, walking the target list with a holder the target processor
// advances, and end once the attackers are done. PLNATTACKFACTORY, the
// group's 'Attack' order, asks ground attack, dive bombing and level
// bombing in turn. Points are in the units' frame (x, north, up).

#include "ai/ground/target_processor.h"
#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

// The approach point short of the centre for a leader at `from`: `back`
// before the centre, `aside` to the side the flag picks.
VECTOR3 GroundApproachPoint(const VECTOR3& centre, const VECTOR3& from, float back, float aside, bool side);

class GROUND_STRIKE_STRATEGY : public GROUP_TASK, public AI::GRDTARGETHOLDER {
public:
    GROUND_STRIKE_STRATEGY(AI::TASKFACTORYI& factory, const VECTOR3& at, float groundHeight, float altitude);
    void Start(TASK_GROUP* group) override;
    void Resume(TASK_GROUP* group) override;
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override;
    void Suspend(TASK_GROUP* group) override;

    std::uint32_t GetEnemyMask() const override { return maskAndFlag >> 1; }
    VECTOR3 GetPosition() const override { return centre; }
    float GetRange() const override { return 2000.0f; }
    int OnListEnd() override;

    VECTOR3 centre{};
    float range = 2500.0f;
    float lowHeight = 0.0f;
    float attackAltitude = 0.0f;
    bool side = false;
    // 0 approach, 1 run-in, 2 wait for the leader, 3 hand out targets, 4 end.
    int state = 0;
    // Bit 0: a target handed out in this pass; above it the enemy mask.
    std::uint32_t maskAndFlag = 0;
    bool parked = false;

protected:
    virtual int Formation(TASK_GROUP& group) const;
    // One hand-out step of state 3.
    virtual void HandOut(TASK_GROUP& group) = 0;
    // Whether a member still flies its attack (state 4 waits for it).
    virtual bool StillAttacking(const AI::UNITI& member) const = 0;
    void Park();
    // The target under the cursor, null when none fits.
    AI::UNITI* CurrentTarget() const;

private:
    void RunIn(TASK_GROUP& group);
};

class PS_GROUNDATTACK final : public GROUND_STRIKE_STRATEGY {
public:
    using GROUND_STRIKE_STRATEGY::GROUND_STRIKE_STRATEGY;
    const char* GetName() const override;
    void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI* subject) override;

private:
    void HandOut(TASK_GROUP& group) override;
    bool StillAttacking(const AI::UNITI& member) const override;
};

class PS_DIVEBOMBING final : public GROUND_STRIKE_STRATEGY {
public:
    using GROUND_STRIKE_STRATEGY::GROUND_STRIKE_STRATEGY;
    const char* GetName() const override;

private:
    int Formation(TASK_GROUP& group) const override;
    void HandOut(TASK_GROUP& group) override;
    bool StillAttacking(const AI::UNITI& member) const override;
};

class PLNGRDATTACKFACTORY final : public GROUP_TASKFACTORY {
public:
    // In the direct list, of the attack kind.
    PLNGRDATTACKFACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override;
};

class PLNDIVEBOMBINGFACTORY final : public GROUP_TASKFACTORY {
public:
    // In the direct list, of the attack kind.
    PLNDIVEBOMBINGFACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override;
};

// The group's 'Attack' order on a place: the first of ground attack, dive
// bombing and level bombing that takes it makes the strategy.
class PLNATTACKFACTORY final : public AI::TASKFACTORYI {
public:
    PLNATTACKFACTORY() : TASKFACTORYI(AI::kTaskKindAttack) {}
    void StartTask(AI::TASKI*, AI::UNITI*) override {}
    void ResumeTask(AI::TASKI*, AI::UNITI*) override {}
    void UpdateTask(AI::TASKI*, AI::UNITI*) override {}
    void SuspendTask(AI::TASKI*, AI::UNITI*) override {}
    void EndTask(AI::TASKI*, AI::UNITI*) override {}
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;

private:
    AI::TASKFACTORYI* Chosen(AI::UNITI* unit, void* param) const;
};

}  // namespace PILOTS
