#pragma once

// One diving attack of a single plane on the nearest enemy ship and the
// recovery after it: PT_DIVEBOMB_SHIP, made by PT_DIVEBOMB_SHIP_FACTORY for
// the ship dive-bombing groups. It flies the ground attack's run with the
// ship's own bands, aims at the nearest enemy ship found at its start (the
// installed `AI::SHIP_FINDER`), keeps a run set up too close from where
// the plane is, and at the entry hands the dive to "dive2tgt" on the
// nearest enemy ship then; a refused dive (no ship left) ends the task.

#include "pilots/tasks/dive_run.h"

namespace PILOTS {

// The dive angle (negative, rad), pull-out height and least turn (rad) of
// a ship dive begun that high.
DIVE_BAND ShipDiveBand(float height);

// The nearest ship of the plane's enemies, the plane excluded; null: none.
AI::UNITI* NearestEnemyShip(TASK_PLANE& plane);

class PT_DIVEBOMB_SHIP final : public PT_GROUND_ATTACK {
public:
    explicit PT_DIVEBOMB_SHIP(AI::TASKFACTORYI& factory) : PT_GROUND_ATTACK(factory, VECTOR3{}) {}
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE*) override {}

protected:
    bool Choose(TASK_PLANE& plane) override;
    DIVE_BAND Band(float h) const override { return ShipDiveBand(h); }
    bool GivesUpClose() const override { return false; }
    bool BeginDive(TASK_PLANE& plane) override;
};

class PT_DIVEBOMB_SHIP_FACTORY final : public PLANE_TASKFACTORY {
public:
    PT_DIVEBOMB_SHIP_FACTORY() { SetKind(AI::kTaskKindAttack); }
    // A plane in flight with bombs, given no unit, one of no side or an enemy one: 0; else 2.
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

}  // namespace PILOTS
