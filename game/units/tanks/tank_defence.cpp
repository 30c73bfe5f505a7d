/*
 * Lets the defence strategy command tank groups without knowing their classes: its questions and
 * orders arrive as general units and are answered here from the group's members, their task stacks
 * and the terrain tables. The group's own task is a thin shell that passes each stage of its life
 * to a strategy object it owns. The factory makes the two together, and one shared adapter, with
 * one random seed, serves all the strategies it makes.
 */
#include "units/tanks/tank_defence.h"

#include "ai/framework/hostility.h"
#include "ai/ground/marker_units.h"
#include "ai/guns/gun_target.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_group_attack.h"
#include "units/tanks/tank_march.h"
#include "units/tanks/tank_tasks.h"
#include "units/tanks/tank_unit.h"
#include "units/tanks/tank_uzer.h"
#include "world/terrain_world/world_tables.h"

namespace AI {

// Null for a unit that is not a tank group as well as for an index outside the group, so a caller
// can probe without checking first.
UNITI* TANK_GROUP_DEFENCE_TASKS::Member(UNITI& group, int index) {
    TANKGROUP* g = AsTankGroup(&group);
    if (g == nullptr || index < 0 || index >= g->GetUnitCount())
        return nullptr;
    return g->Members()[static_cast<std::size_t>(index)].get();
}

int TANK_GROUP_DEFENCE_TASKS::MemberCount(UNITI& group) {
    return group.GetUnitCount();
}

// An empty stack gives -1.
int TANK_GROUP_DEFENCE_TASKS::TopTaskKind(UNITI& unit) {
    return unit.TopTask() != nullptr ? unit.TopTask()->Kind() : -1;
}

// True when exactly one task lies above the idle task. The idle task is recognised by its address,
// so this relies on the stacks ending in that one shared object.
bool TANK_GROUP_DEFENCE_TASKS::OnlyIdleBelowTop(UNITI& unit) {
    return unit.TopTask() != nullptr && unit.TopTask()->Next() == &IdleTask();
}

// Only the two go-to tasks carry a goal. For any other top task, or none, the result is false and
// position keeps its old value.
bool TANK_GROUP_DEFENCE_TASKS::GoToTarget(UNITI& unit, VECTOR3& position) {
    TASKI* top = unit.TopTask();
    if (auto* go = dynamic_cast<TANKTASKGOTOORG2*>(top)) {
        position = VECTOR3{go->goalX, go->goalY, 0.0f};
        return true;
    }
    if (auto* go = dynamic_cast<TANKTASKGOTOTARGET*>(top)) {
        position = VECTOR3{go->goalX, go->goalY, 0.0f};
        return true;
    }
    return false;
}

bool TANK_GROUP_DEFENCE_TASKS::GiveGroupGoTo(UNITI& group, const DUMMYUNIT_PLACE& place) {
    TANKGROUP* g = AsTankGroup(&group);
    if (g == nullptr || g->GetUnitCount() == 0)
        return false;
    DUMMYUNIT marker;
    marker.position = place.position;
    marker.direction = place.direction;
    marker.radius = place.value;
    TANK& leader = *g->Members()[0];
    // The leader is asked first: if its order is refused, the group fails before any follower has
    // been given a task. Results for the followers are not checked.
    if (TANKTASKGOTOFACTORY::Instance().PushTask(&leader, &marker) != 0)
        return false;
    for (std::size_t i = 1; i < g->Members().size(); ++i)
        TANKTASKFOLLOWPREVFACTORY::Instance().PushTask(g->Members()[i].get(), nullptr);
    return true;
}

void TANK_GROUP_DEFENCE_TASKS::GiveGroupAttack(UNITI& group, UNITI& scene) {
    if (TANKGROUP* g = AsTankGroup(&group))
        for (const auto& tank : g->Members()) TANKTASKATTACKFACTORY::Instance().PushTask(tank.get(), &scene);
}

void TANK_GROUP_DEFENCE_TASKS::GiveTankGoTo(UNITI& tank, const DUMMYUNIT_PLACE& place) {
    DUMMYUNIT marker;
    marker.position = place.position;
    marker.direction = place.direction;
    marker.radius = place.value;
    TANKTASKGOTOFACTORY::Instance().PushTask(&tank, &marker);
}

UNITI* TANK_GROUP_DEFENCE_TASKS::FindGroundTarget(int side, VECTOR3 centre, float reach, RING_POINT place) {
    const std::uint32_t enemies = HostilityRow(side);
    // The search area is a square around the centre, reach to each side: centre (100, 200) with
    // reach 50 spans (50, 150) to (150, 250). The ring point is passed on separately and does not
    // move the square.
    const VECTOR3 corner1{centre.x - reach, centre.y - reach, 0.0f};
    const VECTOR3 corner2{centre.x + reach, centre.y + reach, 0.0f};
    GUNTARGET* found =
        AI::FindGroundTarget(enemies, 1e30f, VECTOR3{place.x, place.y, 0.0f}, corner1, corner2);
    return found != nullptr ? found->AsUnit() : nullptr;
}

int TANK_GROUP_DEFENCE_TASKS::SurfaceTypeAt(float x, float y) {
    return TERRAIN_WORLD::WorldTables().typeMap.Lookup(x, y);
}

std::uint32_t TANK_GROUP_DEFENCE_TASKS::RandomDraw() {
    // A linear congruential step that relies on unsigned 32-bit wraparound. The upper half is
    // returned, 0 to 65535, because the low bits of such a generator repeat after short periods.
    // The seed starts fixed and is shared, so the draws depend on the order in which all callers
    // ask.
    seed_ = seed_ * 1664525u + 1013904223u;
    return (seed_ >> 16) & 0xFFFFu;
}

// Must be paired with UnlinkTankLeft before the strategy is deleted, as the group is handed a
// reference to it. Both do nothing for a unit that is not a tank group.
void TANK_GROUP_DEFENCE_TASKS::LinkTankLeft(UNITI& group, TANKSTRATEGYDEFENCE& task) {
    if (TANKGROUP* g = AsTankGroup(&group))
        g->AddDefenceListener(task);
}

void TANK_GROUP_DEFENCE_TASKS::UnlinkTankLeft(UNITI& group, TANKSTRATEGYDEFENCE& task) {
    if (TANKGROUP* g = AsTankGroup(&group))
        g->RemoveDefenceListener(task);
}

TANK_GROUP_DEFENCE_TASKS& TANK_GROUP_DEFENCE_TASKS::Instance() {
    static TANK_GROUP_DEFENCE_TASKS tasks;
    return tasks;
}

void TANKGROUPDEFENCETASK::Start(TANKGROUP* group) {
    strategy_->Start(*group);
}

void TANKGROUPDEFENCETASK::Resume(TANKGROUP* group) {
    strategy_->Resume(*group);
}

void TANKGROUPDEFENCETASK::Update(TANKGROUP* group) {
    strategy_->Update(*group);
}

void TANKGROUPDEFENCETASK::Finish(TANKGROUP* group) {
    strategy_->Finish(*group);
}

void TANKGROUPDEFENCETASK::Suspend(TANKGROUP* group) {
    strategy_->Suspend(*group);
}

int TANKGROUPDEFENCEFACTORY::Refuse(UNITI* unit, void* param) {
    // A missing unit is refused with 2 here, because the strategy's own check takes a reference.
    return unit != nullptr ? TANKSTRATEGYDEFENCEFACTORY::Refuse(*unit, static_cast<UNITI*>(param)) : 2;
}

// Dereferences the unit, so Refuse has to come first. The new task takes over the strategy and
// gives it back to the strategy factory in its destructor; without a strategy no task is made.
TASKI* TANKGROUPDEFENCEFACTORY::CreateTask(UNITI* unit, void* param) {
    TANKSTRATEGYDEFENCE* strategy = strategies_.CreateTask(*unit, static_cast<UNITI*>(param));
    return strategy != nullptr ? new TANKGROUPDEFENCETASK(*this, strategy) : nullptr;
}

TANKGROUPDEFENCEFACTORY& TANKGROUPDEFENCEFACTORY::Instance() {
    static TANKGROUPDEFENCEFACTORY factory;
    return factory;
}

// The calls are made for their side effect: the first use of each Instance constructs its factory,
// and later calls find it already built.
void RegisterTankTaskFactories() {
    TANKTASKGOTOFACTORY::Instance();
    TANKTASKATTACKFACTORY::Instance();
    TANKGROUPDEFENCEFACTORY::Instance();
    TANKTASKUZERFACTORY::Instance();
    TANKSTRATEGYATTACKFACTORY::Instance();
    TANKSTRATEGYGOTOFACTORY::Instance();
}

}  // namespace AI
