#pragma once

// The tasks of a single tank. Every one drives through DriveTo (the tank's
// throttle and steering) and keeps the turret gun pointed ahead, or at its
// target when it has one within 100 of the goal: a go-to to a point next to
// a unit (ends on arrival), the follower of the tank ahead in its group's
// column (ends when the one ahead is idle and it is close), a go-to to a
// firing place while aiming at a target, and the attack, which stands and
// fires at a good distance and otherwise moves to a new firing place in
// legs of at most 65.

#include <cstdint>

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "units/tanks/tank_drive.h"

namespace AI {

class TANK;

class TANKTASKGOTO : public TASK<TANK> {
public:
    using TASK<TANK>::TASK;
    void Start(TANK* tank) override;
    void Resume(TANK* tank) override;
    void Finish(TANK* tank) override;
    void Suspend(TANK* tank) override { Finish(tank); }
    int Mode() const { return drive_.mode; }

protected:
    // One DriveTo toward (x, y), the gun toward aim (when given and the goal
    // within 100) or ahead; true on arrival.
    bool Drive(TANK& tank, float x, float y, float arriveRadius, UNITI* aim);

private:
    TANK_DRIVE drive_;
    std::uint32_t tick_ = 0;
};

class TANKTASKGOTOORG2 final : public TANKTASKGOTO {
public:
    TANKTASKGOTOORG2(TASKFACTORYI& factory, float x, float y) : TANKTASKGOTO(factory), goalX(x), goalY(y) {}
    void Update(TANK* tank) override;
    float goalX, goalY;
};

class TANKTASKFOLLOWPREV final : public TANKTASKGOTO {
public:
    using TANKTASKGOTO::TANKTASKGOTO;
    void Update(TANK* tank) override;
};

// Drives to (x, y) while aiming at the target; ends on arrival or when
// the target goes.
class TANKTASKGOTOTARGET final : public TANKTASKGOTO, public UNITI::REMOVAL_WATCHER {
public:
    TANKTASKGOTOTARGET(TASKFACTORYI& factory, float x, float y, UNITI* target);
    ~TANKTASKGOTOTARGET() override;
    void Update(TANK* tank) override;
    void Finish(TANK* tank) override;
    void OnGunTargetRemoved(UNITI& unit) override;
    UNITI* GetTarget() const override { return target_; }
    float goalX, goalY;

private:
    UNITI* target_;
};

// Where an attacking tank goes next. gap = distance - target radius: with
// strikes left and 25 <= gap <= 500 it stands (false). Otherwise the place
// is the target's, pushed out by (jitter + gap / 2 + radius + 40) along a
// turned bearing when gap < 250, and at most 65 away from the tank.
bool AttackMove(const VECTOR3& tank, const VECTOR3& target, float targetRadius, int strikes, int jitter,
                VECTOR3* place);

class TANKTASKATTACK final : public TASK<TANK>, public UNITI::REMOVAL_WATCHER {
public:
    static constexpr int kMostResumes = 5;
    TANKTASKATTACK(TASKFACTORYI& factory, UNITI* target);
    ~TANKTASKATTACK() override;
    void Start(TANK* tank) override;
    // One more attempt; past five the task ends.
    void Resume(TANK* tank) override;
    // The tank stands; the turret turns to the target and fires when on it;
    // a new firing place when the shots go badly or the distance is wrong.
    void Update(TANK* tank) override;
    void Finish(TANK* tank) override;
    void Suspend(TANK*) override {}
    void OnGunTargetRemoved(UNITI& unit) override;
    UNITI* GetTarget() const override { return target_; }
    int Attempts() const { return attempts_; }
    int strikes = 3;

private:
    UNITI* target_;
    int attempts_ = 0;
    std::uint32_t badTime_ = 0;
    std::uint32_t tick_ = 0;
    std::uint32_t seed_ = 0x1234;
};

// Kind 2: a tank and a destination unit; a go-to to the point next to it
// (none when the tank is already within both radii + 1 of it).
class TANKTASKGOTOFACTORY final : public TASKFACTORY<TANK> {
public:
    TANKTASKGOTOFACTORY() : TASKFACTORY<TANK>(kTaskKindGoto) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKTASKGOTOFACTORY& Instance();
};

// Pushed directly (kind 2): the column follower.
class TANKTASKFOLLOWPREVFACTORY final : public TASKFACTORY<TANK> {
public:
    TANKTASKFOLLOWPREVFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void*) override;
    TASKI* CreateTask(UNITI*, void*) override { return new TANKTASKFOLLOWPREV(*this); }
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKTASKFOLLOWPREVFACTORY& Instance();
};

// Pushed directly (kind 2): param is the TANKTASKGOTOTARGET's place and target.
struct TANK_GOTO_TARGET {
    float x = 0, y = 0;
    UNITI* target = nullptr;
};
class TANKTASKGOTOTARGETFACTORY final : public TASKFACTORY<TANK> {
public:
    TANKTASKGOTOTARGETFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKTASKGOTOTARGETFACTORY& Instance();
};

// Kind 3: a tank and a target tank or ground object.
class TANKTASKATTACKFACTORY final : public TASKFACTORY<TANK> {
public:
    TANKTASKATTACKFACTORY() : TASKFACTORY<TANK>(kTaskKindAttack) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static TANKTASKATTACKFACTORY& Instance();
};

// The top task of the tank runs (once a frame).
void RunTankTask(TANK& tank);

}  // namespace AI
