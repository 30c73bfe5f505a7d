#pragma once

// A single plane's attack on one ground target: PT_KILLGRDTARGET, made by
// PLNKILLGOFACTORY (the plane's 'Attack' on a registered ground target).
// The plane flies to a run-in point beside the target, lines it up, rolls
// in, fires guns and rockets or drops bombs in the run, pulls out and
// attacks again while the target lasts; a target destroyed during the run
// gives way to another within the nose's cone near its last place
// (GroundTargetAhead). Points are in the units' frame (x, north, up).

#include "ai/guns/gun_target.h"
#include "base/events/receivers.h"
#include "core/maths/vector.h"
#include "pilots/tasks/fly_to.h"

namespace PILOTS {

// The searching plane's view for the new target: on its up side, more
// than 150 ahead and within the cone 0.87 |offset|^2 < (offset . forward)^2.
struct GRDTARGETFILTER4PLANE {
    VECTOR3 position{}, forward{}, up{};
    std::uint32_t enemyMask = 0;
    bool Accepts(AI::GUNTARGET& target) const;
};

// The nearest ground target the filter accepts in the square of +-750
// round the point, or null.
AI::GUNTARGET* GroundTargetAhead(const GRDTARGETFILTER4PLANE& filter, const VECTOR3& around);

class PT_KILLGRDTARGET final : public PLNTASKFLYTO, public GAME::RECEIVER<AI::REMOVEGUNTGT> {
public:
    // 0 to 5 to the run-in point, 7 plan, 8 line up, 9 roll in, 10 attack
    // run, 11 pull out, 12 a new target.
    PT_KILLGRDTARGET(AI::TASKFACTORYI& factory, AI::GUNTARGET& target);
    ~PT_KILLGRDTARGET() override { UnlinkReceiver(); }
    const char* GetName() const override;
    void Start(TASK_PLANE* plane) override;
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE* plane) override;
    void Suspend(TASK_PLANE* plane) override;
    void Receive(AI::REMOVEGUNTGT& event) override;
    AI::UNITI* GetTarget() const override { return target != nullptr ? target->AsUnit() : nullptr; }

    VECTOR3 runIn{};
    AI::GUNTARGET* target = nullptr;
    int rocketsAtStart = 0;
    bool useBombs = false;

private:
    void Watch(AI::GUNTARGET& t);
    void Plan(TASK_PLANE& plane);
    bool FlyIn(TASK_PLANE& plane);
    bool LineUp(TASK_PLANE& plane);
    bool RollIn(TASK_PLANE& plane);
    void AttackRun(TASK_PLANE& plane);
    void PullOut(TASK_PLANE& plane);
    void NewTarget(TASK_PLANE& plane);
    // The aim from the plane, raised for a bomb's fall.
    VECTOR3 Aim(TASK_PLANE& plane, bool lead) const;
};

class PLNKILLGOFACTORY final : public PLANE_TASKFACTORY {
public:
    PLNKILLGOFACTORY() : PLANE_TASKFACTORY(AI::kTaskKindAttack) {}
    // Not a plane 2; a registered ground target of no side or a hostile
    // one 0; anything else 1 (the search stops).
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

}  // namespace PILOTS
