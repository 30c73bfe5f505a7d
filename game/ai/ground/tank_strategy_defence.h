#pragma once

// TANKSTRATEGYDEFENCE: the defence task (kind 4) of a tank group whose
// target is a scene. The group's tanks spread on a ring round the scene;
// each one attacks the ground targets that come near it and drives back to
// its ring place afterwards. One tank is handled per update. What the task
// needs of the units' task stacks, the task factories and the terrain it
// asks of TANK_DEFENCE_TASKS, which the computer units' task framework
// gives (tests give a fake).

#include <cstdint>

#include "ai/framework/unit.h"
#include "ai/ground/tank_defence_ring.h"
#include "core/maths/vector.h"

namespace AI {

class TANKSTRATEGYDEFENCE;

// The task kinds the defence reads and gives.
inline constexpr int kTaskIdle = 0;
inline constexpr int kTaskGoTo = 2;
inline constexpr int kTaskAttack = 3;
inline constexpr int kTaskDefence = 4;

// A place a go-to task drives to (the framework's placeholder unit).
struct DUMMYUNIT_PLACE {
    VECTOR3 position{};
    VECTOR3 direction{0, 1, 0};
    float value = 0.0f;
};

struct TANK_DEFENCE_TASKS {
    virtual ~TANK_DEFENCE_TASKS() = default;
    // The group's member at an index (null past the last) and their count.
    virtual UNITI* Member(UNITI& group, int index) = 0;
    virtual int MemberCount(UNITI& group) = 0;
    virtual bool IsEnemyOf(UNITI& unit, UNITI& other) = 0;
    virtual float Size(UNITI& unit) = 0;
    virtual void PopTask(UNITI& unit) = 0;
    virtual void PushTaskOfKind(UNITI& unit, int kind, UNITI* target) = 0;
    // The kind of the unit's top task (-1 without one), whether only the
    // idle task lies below it, and a go-to task's target position (false
    // without a target).
    virtual int TopTaskKind(UNITI& unit) = 0;
    virtual bool OnlyIdleBelowTop(UNITI& unit) = 0;
    virtual bool GoToTarget(UNITI& unit, VECTOR3& position) = 0;
    // The group's go-to strategy towards a place (false: refused), its
    // attack strategy on a scene and a single tank's go-to task.
    virtual bool GiveGroupGoTo(UNITI& group, const DUMMYUNIT_PLACE& place) = 0;
    virtual void GiveGroupAttack(UNITI& group, UNITI& scene) = 0;
    virtual void GiveTankGoTo(UNITI& tank, const DUMMYUNIT_PLACE& place) = 0;
    // A ground target hostile to the side within reach of the centre in x
    // and y, searched from the place; null when none.
    virtual UNITI* FindGroundTarget(int side, VECTOR3 centre, float reach, RING_POINT place) = 0;
    // The side of the tank's gun owner.
    virtual int GunOwnerSide(UNITI& tank) = 0;
    virtual int SurfaceTypeAt(float x, float y) = 0;
    // A draw of the shared additive random generator, 0..65535.
    virtual std::uint32_t RandomDraw() = 0;
    // The task hears of the group's tanks leaving while linked.
    virtual void LinkTankLeft(UNITI& group, TANKSTRATEGYDEFENCE& task) = 0;
    virtual void UnlinkTankLeft(UNITI& group, TANKSTRATEGYDEFENCE& task) = 0;
};

class TANKSTRATEGYDEFENCE final : public UNITI::REMOVAL_WATCHER {
public:
    TANKSTRATEGYDEFENCE(TANK_DEFENCE_TASKS& tasks, UNITI& scene);
    ~TANKSTRATEGYDEFENCE();
    TANKSTRATEGYDEFENCE(const TANKSTRATEGYDEFENCE&) = delete;
    TANKSTRATEGYDEFENCE& operator=(const TANKSTRATEGYDEFENCE&) = delete;

    static constexpr int Kind() { return kTaskDefence; }
    UNITI* Target() const { return scene_; }
    static constexpr bool IsInterruptible() { return true; }

    void Start(UNITI& group);
    void Resume(UNITI& group) { Start(group); }
    void Update(UNITI& group);
    void Finish(UNITI& group);
    void Suspend(UNITI& group);

    // A tank left the group (the group's event, while linked).
    void OnTankLeft(UNITI& group, UNITI& tank);
    // The scene was removed as a gun target: the next update ends the task.
    void OnGunTargetRemoved(UNITI& unit) override;

    const DEFENCE_RING& Ring() const { return ring_; }
    UNITI* CurrentTank() const { return current_; }

private:
    void EndTask(UNITI& group);
    void LayRing(UNITI& group);
    void StepCurrentTank();
    void RingStep(UNITI& tank);
    void CheckPathAhead(UNITI& tank);
    void Advance(UNITI& group);
    RING_POINT SceneCentre() const;

    TANK_DEFENCE_TASKS& tasks_;
    UNITI* scene_;
    DEFENCE_RING ring_;
    UNITI* current_ = nullptr;
    UNITI* group_ = nullptr;
    int index_ = 0;
    bool tankLeftLinked_ = false;
};

// The factory of task kind 4: a tank group against a scene.
class TANKSTRATEGYDEFENCEFACTORY {
public:
    explicit TANKSTRATEGYDEFENCEFACTORY(TANK_DEFENCE_TASKS& tasks) : tasks_(tasks) {}
    // 0 (accept) for a tank group against a scene, 2 (the next factory of
    // the kind decides) otherwise.
    static int Refuse(const UNITI& unit, const UNITI* target);
    // A new task watching its scene's removal; null when refused.
    TANKSTRATEGYDEFENCE* CreateTask(UNITI& unit, UNITI* target);
    static void DeleteTask(TANKSTRATEGYDEFENCE* task);

private:
    TANK_DEFENCE_TASKS& tasks_;
};

}  // namespace AI
