/*
 * Raises legions from mission orders and paratrooper landings, steps them each tick, and logs and
 * clears them at the mission's end. Both ways in load the types if there are none yet, then call
 * Prepare, which installs the program-wide body and round makers before any soldier is created.
 * EndMission writes its log first, because EndSoldierMission ends what the log describes.
 */
#include "units/soldiers/soldier_mission_kind.h"

#include <cmath>
#include <cstdio>

#include "ai/ground/marker_units.h"
#include "core/base/debug_log.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_tasks.h"

namespace AI {

namespace {

// Members stop short of places nearer than a step at the least speed that moves.
constexpr float kShortfall = 1.5f;

}  // namespace

SOLDIER_MISSION_KIND::SOLDIER_MISSION_KIND(SOLDIER_TYPES* types, SOLDIER_BODY_MAKER bodies)
    : types_(types != nullptr ? types : &SoldierTypes()), bodies_(bodies) {}

// Runs again for each order of a known type, which also puts the round maker back after an
// EndMission has withdrawn it.
void SOLDIER_MISSION_KIND::Prepare() {
    RegisterSoldierTasks();
    SetSoldierBodyMaker(bodies_);
    SetSoldierRoundMaker(&rounds_);
}

// False means only that the type is unknown. An order of a known type counts as taken even when no
// legion could be raised.
bool SOLDIER_MISSION_KIND::Take(const MISSION_UNIT_ORDER& order) {
    if (types_->Count() == 0)
        types_->Load();
    SOLDIER_TYPE* type = types_->Find(order.type);
    if (type == nullptr)
        return false;
    Prepare();
    DUMMYUNIT place;
    place.position = VECTOR3{order.x, order.y, 0.0f};
    auto* legion = dynamic_cast<LEGION*>(type->CreateUnit(&place, order.count, order.type.c_str()));
    if (legion == nullptr) {
        DebugLogPrintf(GetDebugLog(), "mission_unit: no soldiers of \"%s\" (limit %d)\n", order.type.c_str(),
                       SoldierLimit());
        return true;
    }
    legion->Activate();
    if (order.goTo) {
        // The leader makes for the point that puts the formation's centre
        // on the goal: ahead of it by the centre's distance behind him, and
        // by what the members fall short of their places when they stop.
        float dx = order.goalX - order.x, dy = order.goalY - order.y;
        const float length = std::hypot(dx, dy);
        // A goal on the starting place has no direction; facing +y avoids a division by zero.
        if (length > 0.0f)
            dx /= length, dy /= length;
        else
            dx = 0, dy = 1;
        const int n = legion->GetUnitCount();
        VECTOR3 behind{0, 0, 0};
        // Averages the members' places with the leader at the origin, facing the goal. Marching
        // along +x to x = 100 with the centre 4 m behind him, behind.x is -4 and the leader's goal
        // becomes 100 + 4 + 1.5 = 105.5.
        for (int i = 0; i < n; ++i) {
            const VECTOR3 place = FormationPlace(i, n, VECTOR3{0, 0, 0}, VECTOR3{dx, dy, 0});
            behind.x += place.x / static_cast<float>(n), behind.y += place.y / static_cast<float>(n);
        }
        DUMMYUNIT goal;
        goal.position =
            VECTOR3{order.goalX - behind.x + kShortfall * dx, order.goalY - behind.y + kShortfall * dy, 0.0f};
        goal.radius = kGoalRadius;
        legion->PushTaskOfKind(kTaskKindGoto, &goal);
    }
    return true;
}

// The order matters: legions are processed first, then the soldiers' regulation, the legions' top
// tasks and last the soldiers' own steps. Each loop runs over a copy, so a change to the active
// lists, such as by Destroy, does not invalidate the iteration.
void StepSoldiers() {
    ProcessLegions();
    for (SOLDIER* s : std::vector<SOLDIER*>(ActiveSoldiers())) s->RegulateUnit();
    for (LEGION* legion : std::vector<LEGION*>(ActiveLegions()))
        if (TASKI* top = legion->TopTask(); top != nullptr && top != &IdleTask())
            top->Factory().UpdateTask(top, legion);
    // Copies are stepped and freed by their session records.
    for (SOLDIER* s : std::vector<SOLDIER*>(ActiveSoldiers()))
        if (!s->IsRemote() && !s->Tick())
            s->Destroy();
}

void SOLDIER_MISSION_KIND::StepTick() {
    StepSoldiers();
}

// Prints the ground height beside the soldier's own z, so the two can be compared. A soldier
// without a legion shows -1, one without tracks shows time 0, and text beyond the buffer is cut
// off.
std::string SOLDIER_MISSION_KIND::Line(const SOLDIER& s) {
    const VECTOR3 p = s.GetPosition();
    VECTOR3 normal;
    const float ground = SoldierGround().HeightAt(p.x, p.y, normal);
    const LEGION* legion = s.Legion();
    const SOLDIER_ANIMATION& walk = s.Animation();
    const double time = walk.Tracks() != nullptr ? walk.Tracks()->Time() : 0.0;
    char line[320];
    std::snprintf(
        line, sizeof line,
        "Soldier: %s %d of legion %d at (%.1f, %.1f, %.2f) ground %.2f %s hit points %d walk %d time %.3f "
        "cycles %d",
        s.Type().GetName(), s.indexInLegion, legion != nullptr ? legion->Number() : -1,
        static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
        static_cast<double>(ground), s.Motion().speed * s.Motion().speed >= 0.01f ? "walking" : "standing",
        s.HitPoints(), walk.State(), time, walk.Cycles());
    return line;
}

void SOLDIER_MISSION_KIND::EndMission() {
    // A task of 0 in this line can stand for a legion with no task at all.
    for (LEGION* legion : ActiveLegions()) {
        const VECTOR3 c = legion->Centre();
        DebugLogPrintf(GetDebugLog(), "Legion %d: %d soldiers centre (%.1f, %.1f) radius %.1f task %d\n",
                       legion->Number(), legion->GetUnitCount(), static_cast<double>(c.x),
                       static_cast<double>(c.y), static_cast<double>(legion->Radius()),
                       legion->TopTask() != nullptr ? legion->TopTask()->Kind() : 0);
    }
    for (const SOLDIER* s : ActiveSoldiers()) DebugLogPrintf(GetDebugLog(), "%s\n", Line(*s).c_str());
    // Withdraws only its own maker; one installed by others since then stays, and the count is
    // then not logged.
    if (SoldierRoundMaker() == &rounds_) {
        DebugLogPrintf(GetDebugLog(), "Soldier rounds fired into the mission: %i\n", rounds_.Made());
        SetSoldierRoundMaker(nullptr);
    }
    EndSoldierMission();
}

// Appends to the list without clearing it. The object is null for a soldier without a body, and
// health is the complement of damage: 35 percent damage gives 65.
void SOLDIER_MISSION_KIND::ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) {
    if (unitClass != UNIT_CLASS::SOLDIER)
        return;
    for (SOLDIER* s : ActiveSoldiers()) {
        UNIT_VIEW view;
        view.object = s->Body() != nullptr ? s->Body()->Object() : nullptr;
        view.side = s->GetSide();
        view.objectType = SOLDIER::kGameObjectType;
        view.name = s->Type().GetName();
        view.healthPercent = 100 - s->DamagePercent();
        view.typeNumber = s->Type().Record().TypeNumber();
        view.forward = s->GetDirection();
        view.speed = s->Motion().speed;
        out.push_back(view);
    }
}

void SOLDIER_MISSION_KIND::ParatrooperLanded(int side, const VECTOR3& position) {
    if (types_->Count() == 0)
        types_->Load();
    Prepare();
    LEGION::SendToPoints(side, -1, -1, {position});
}

// This event and the cost event can come before any order, so each loads the types itself when
// there are none.
void SOLDIER_MISSION_KIND::Receive(SERVER_OBJ_TABLE_CREATE& event) {
    if (types_->Count() == 0)
        types_->Load();
    types_->WriteServerObjects(*event.writer);
}

void SOLDIER_MISSION_KIND::Receive(SERVER_COST_TABLE_CREATE& event) {
    if (types_->Count() == 0)
        types_->Load();
    types_->WriteServerCosts(*event.writer);
}

}  // namespace AI
