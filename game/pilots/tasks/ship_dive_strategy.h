#pragma once

// The group's dive-bombing attack on an enemy ship: PS_DIVEBOMB_SHIP, made
// by PLN_DIVEBOMB_SHIP_FACTORY in the attack list (which re-arms a group
// still on the ground). It leads the group to a point 6 km short of the
// ship's place two minutes ahead (only when farther than 20 km), then to a
// run-in point 3 km short of where the ship will be, 400 m beside its
// track and 2500 above the sea, and there gives every plane the single
// dive on the nearest enemy ship (PT_DIVEBOMB_SHIP); it ends once no member
// attacks any more, when the ship is gone or when the leader's bombs are.

#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

// The dive's group loadout; the retry takes the low attacks' bomb loadout
// (kBombLoadout).
inline constexpr int kDiveBombLoadout = 4;

class PS_DIVEBOMB_SHIP final : public GROUP_TASK {
public:
    // state: 0 approach ahead of the ship, 1 run-in beside its track, 2 attack order, 3 wait.
    PS_DIVEBOMB_SHIP(AI::TASKFACTORYI& factory, const VECTOR3& at) : GROUP_TASK(factory), aim(at) {}
    const char* GetName() const override;
    void Start(TASK_GROUP* group) override;
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override;
    void Suspend(TASK_GROUP* group) override;

    VECTOR3 aim{};  // world x, y and height
    int state = 0;

private:
    void OrderAttack(TASK_GROUP& group);
};

class PLN_DIVEBOMB_SHIP_FACTORY final : public GROUP_TASKFACTORY {
public:
    // In the attack list.
    PLN_DIVEBOMB_SHIP_FACTORY() : GROUP_TASKFACTORY(AI::kTaskKindAttack) {}
    // A group with a leader of class 3 at most against an enemy ship, the
    // leader holding a bomb unless the group is on the ground: 0; else 2.
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

}  // namespace PILOTS
