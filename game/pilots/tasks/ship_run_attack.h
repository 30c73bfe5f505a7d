#pragma once

// The low attacks of a group on an enemy ship, by skip bombing
// (PS_SKIPBOMB_SHIP, "bship") or torpedo (PS_TORP_SHIP, "tship"): the same
// code but for the weapon. The strategy leads the group to a point 11 km
// short of the ship (moved 5.5 km aside at 8.25 km when that point lies
// over land), then to a run-in point 5 km short of it and 400 m above it
// (at once within 7 km), and there gives every plane the single run on the
// nearest enemy ship (PT_SKIPBOMB_SHIP, PT_TORP_SHIP); it ends once no
// member attacks any more, when the ship is gone or the leader's weapon is.

#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

enum class SHIP_WEAPON { kBomb, kTorpedo };
// The loadout kinds the groups are armed with.
inline constexpr int kBombLoadout = 3;
inline constexpr int kTorpedoLoadout = 5;

// The surface type at a world point (1: open water); the world's map, or a
// test's.
using SURFACE_AT = int (*)(const VECTOR3& point);
SURFACE_AT ShipAttackSurface();
void SetShipAttackSurface(SURFACE_AT surface);  // null: the world's

// The single plane's run: 0 before its manoeuvre started, 1 after.
class PT_SHIP_RUN : public PLANE_TASK {
public:
    PT_SHIP_RUN(AI::TASKFACTORYI& factory, SHIP_WEAPON weapon) : PLANE_TASK(factory), weapon_(weapon) {}
    const char* GetName() const override;
    void Start(TASK_PLANE*) override { count = 0; }
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE*) override {}

    int count = 0;

private:
    SHIP_WEAPON weapon_;
};

class PT_SKIPBOMB_SHIP final : public PT_SHIP_RUN {
public:
    explicit PT_SKIPBOMB_SHIP(AI::TASKFACTORYI& factory) : PT_SHIP_RUN(factory, SHIP_WEAPON::kBomb) {}
};

class PT_TORP_SHIP final : public PT_SHIP_RUN {
public:
    explicit PT_TORP_SHIP(AI::TASKFACTORYI& factory) : PT_SHIP_RUN(factory, SHIP_WEAPON::kTorpedo) {}
};

// A flying plane carrying the weapon against a unit of no side or an enemy
// one: 0; else (no unit given too) 2.
int AcceptShipRunner(AI::UNITI* unit, void* param, SHIP_WEAPON weapon);

class PT_SKIPBOMB_SHIP_FACTORY final : public PLANE_TASKFACTORY {
public:
    PT_SKIPBOMB_SHIP_FACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override {
        return AcceptShipRunner(unit, param, SHIP_WEAPON::kBomb);
    }
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

class PT_TORP_SHIP_FACTORY final : public PLANE_TASKFACTORY {
public:
    PT_TORP_SHIP_FACTORY() { SetKind(AI::kTaskKindAttack); }
    int Refuse(AI::UNITI* unit, void* param) override {
        return AcceptShipRunner(unit, param, SHIP_WEAPON::kTorpedo);
    }
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

// The group strategy of either weapon.
class PS_SHIP_RUN : public GROUP_TASK {
public:
    // state: 0 approach, 1 run-in, 2 attack order, 3 wait for the attackers.
    PS_SHIP_RUN(AI::TASKFACTORYI& factory, const VECTOR3& at, SHIP_WEAPON weapon)
        : GROUP_TASK(factory), aim(at), weapon_(weapon) {}
    const char* GetName() const override;
    void Start(TASK_GROUP* group) override;
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override;
    void Suspend(TASK_GROUP* group) override;

    VECTOR3 aim{};  // world x, y and height
    int state = 0;

private:
    void OrderAttack(TASK_GROUP& group, AI::UNITI* ship);
    SHIP_WEAPON weapon_;
};

class PS_SKIPBOMB_SHIP final : public PS_SHIP_RUN {
public:
    PS_SKIPBOMB_SHIP(AI::TASKFACTORYI& factory, const VECTOR3& at)
        : PS_SHIP_RUN(factory, at, SHIP_WEAPON::kBomb) {}
};

class PS_TORP_SHIP final : public PS_SHIP_RUN {
public:
    PS_TORP_SHIP(AI::TASKFACTORYI& factory, const VECTOR3& at)
        : PS_SHIP_RUN(factory, at, SHIP_WEAPON::kTorpedo) {}
};

// The attack list's factories of both: a group with a leader against an
// enemy ship, the leader carrying the weapon unless the group is on the
// ground (where it is armed when the strategy is made).
class PLN_SHIP_RUN_FACTORY : public GROUP_TASKFACTORY {
public:
    explicit PLN_SHIP_RUN_FACTORY(SHIP_WEAPON weapon)
        : GROUP_TASKFACTORY(AI::kTaskKindAttack), weapon_(weapon) {}
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }

private:
    SHIP_WEAPON weapon_;
};

class PLN_SKIPBOMB_SHIP_FACTORY final : public PLN_SHIP_RUN_FACTORY {
public:
    PLN_SKIPBOMB_SHIP_FACTORY() : PLN_SHIP_RUN_FACTORY(SHIP_WEAPON::kBomb) {}
};

class PLN_TORP_SHIP_FACTORY final : public PLN_SHIP_RUN_FACTORY {
public:
    PLN_TORP_SHIP_FACTORY() : PLN_SHIP_RUN_FACTORY(SHIP_WEAPON::kTorpedo) {}
};

}  // namespace PILOTS
