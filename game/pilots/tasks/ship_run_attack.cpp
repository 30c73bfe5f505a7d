// The low attacks of a group on a ship, by skip bombing or torpedo.

#include "pilots/tasks/ship_run_attack.h"

#include <cmath>
#include <cstring>

#include "ai/framework/ship_finder.h"
#include "base/interfaces.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/ship_dive.h"
#include "pilots/tasks/task_registry.h"
#include "world/terrain_world/world_tables.h"

namespace PILOTS {

namespace {

// Runs low attacks on a ship with bombs or torpedoes, the two sharing their code and differing by
// weapon_. The group's strategy flies up to two legs towards the ship, placing its waypoints over
// water where it can, and then orders the single plane's run from its members. That run asks for
// one manoeuvre and ends when it is over. The surface test behind the waypoints is one replaceable
// function shared by the whole program.
int WorldSurface(const VECTOR3& point) {
    return TERRAIN_WORLD::GetSurfaceTypeAt(point);
}

SURFACE_AT& Surface() {
    static SURFACE_AT surface = &WorldSurface;
    return surface;
}

bool OverWater(const VECTOR3& point) {
    // Surface type 1 is the one that counts as water here.
    return Surface()(point) == 1;
}

int Carried(const TASK_PLANE_FACTS& facts, SHIP_WEAPON weapon) {
    return weapon == SHIP_WEAPON::kBomb ? facts.bombs : facts.torpedoes;
}

int LeaderCarries(TASK_GROUP& group, SHIP_WEAPON weapon) {
    TASK_PLANE_REF leader(group.Member(0));
    return leader.get() != nullptr ? Carried(leader.get()->Facts(), weapon) : 0;
}

bool IsShip(const AI::UNITI* unit) {
    return unit != nullptr && std::strcmp(unit->GetClassName(), "SHIP") == 0;
}

// The point `back` short of the aim along u; over land, `sideBack` short
// and `aside` to the left, then to the right; over land too, the first.
VECTOR3 PointOverWater(const VECTOR3& aim, const float u[2], float back, float sideBack, float aside) {
    // With the aim at (0, 0), u = (1, 0) and the first leg's 11000, 8250 and 5500, the points
    // tried are (-11000, 0), then (-8250, 5500) on the left, then (-8250, -5500) on the right.
    const float left[2] = {-u[1], u[0]};
    const VECTOR3 straight{aim.x - back * u[0], aim.y - back * u[1], aim.z};
    if (OverWater(straight))
        return straight;
    for (const float s : {aside, -aside}) {
        const VECTOR3 w{aim.x - sideBack * u[0] + s * left[0], aim.y - sideBack * u[1] + s * left[1], aim.z};
        if (OverWater(w))
            return w;
    }
    return straight;
}

const char* PlaneFactoryName(SHIP_WEAPON weapon) {
    return weapon == SHIP_WEAPON::kBomb ? "PT_SKIPBOMB_SHIP_FACTORY" : "PT_TORP_SHIP_FACTORY";
}

}  // namespace

SURFACE_AT ShipAttackSurface() {
    return Surface();
}

void SetShipAttackSurface(SURFACE_AT surface) {
    // Null puts the terrain's own surface test back, so the stored pointer is never null and
    // OverWater can call it unchecked.
    Surface() = surface != nullptr ? surface : &WorldSurface;
}

// ---- the single plane's run ----

const char* PT_SHIP_RUN::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, weapon_ == SHIP_WEAPON::kBomb ? "SkipBombShip" : "TorpShip",
                          count);
}

void PT_SHIP_RUN::Update(TASK_PLANE* plane) {
    // Nothing is decided while a manoeuvre is being flown. The next call without one finds count
    // at 1 if the run was started here, and pops the task.
    if (plane->Pilot().CurrentManeuver() != nullptr)
        return;
    if (count == 0) {
        MNVR_PARAMS run;
        // The run goes for the enemy ship nearest to this plane now; the ship named in the order
        // is checked by the factory but not passed to the task. If none is found, the manoeuvre is
        // still requested, without a target.
        if (AI::UNITI* ship = NearestEnemyShip(*plane)) {
            run.flags = MNVR_PARAMS::kTargetGun;
            run.target = ship;
        }
        if (RequestManeuver(plane->Pilot(), weapon_ == SHIP_WEAPON::kBomb ? "bship" : "tship", run) ==
            kMnvrStarted) {
            count = 1;
            return;
        }
    }
    // Reached after the finished run and also when the manoeuvre was not started, so a refused
    // request is not tried again.
    plane->Unit().PopTask();
}

int AcceptShipRunner(AI::UNITI* unit, void* param, SHIP_WEAPON weapon) {
    TASK_PLANE_REF plane(unit);
    if (plane.get() == nullptr || param == nullptr)
        return 2;
    if (Carried(plane.get()->Facts(), weapon) <= 0 || plane.get()->Pilot().State().flightState != 1)
        return 2;
    const auto* target = static_cast<const AI::UNITI*>(param);
    // A target of side -1 is accepted without the enemy test.
    return target->GetSide() == -1 || unit->IsEnemyOf(*target) ? 0 : 2;
}

AI::TASKI* PT_SKIPBOMB_SHIP_FACTORY::CreateTask(AI::UNITI* unit, void* param) {
    return Refuse(unit, param) == 0 ? new PT_SKIPBOMB_SHIP(*this) : nullptr;
}

AI::TASKI* PT_TORP_SHIP_FACTORY::CreateTask(AI::UNITI* unit, void* param) {
    return Refuse(unit, param) == 0 ? new PT_TORP_SHIP(*this) : nullptr;
}

// ---- the group's strategy ----

const char* PS_SHIP_RUN::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, weapon_ == SHIP_WEAPON::kBomb ? "SkipBombShip" : "TorpShip",
                          state);
}

void PS_SHIP_RUN::Start(TASK_GROUP* group) {
    state = 0;
    StartInFormation(*group);
}

void PS_SHIP_RUN::Finish(TASK_GROUP* group) {
    FinishGroupStrategy(*group);
}

void PS_SHIP_RUN::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

void PS_SHIP_RUN::OrderAttack(TASK_GROUP& group, AI::UNITI* ship) {
    OrderEveryMember(group, PlaneFactoryName(weapon_), ship);
    state = 3;
}

void PS_SHIP_RUN::Update(TASK_GROUP* group) {
    // The leader's stock of this weapon decides for the whole group, even while other members
    // still carry theirs.
    if (group->MemberCount() == 0 || LeaderCarries(*group, weapon_) <= 0) {
        group->Unit().PopTask();
        return;
    }
    AI::UNITI& leaderUnit = *group->Member(0);
    TASK_PLANE_REF leader(&leaderUnit);
    if (leader.get() == nullptr) {
        group->Unit().PopTask();
        return;
    }
    const float planeClass = static_cast<float>(leader.get()->Facts().planeClass);
    float u[2];
    float d = HorizontalToward(leaderUnit.GetPosition(), aim, u);
    if (state == 0) {
        state = 1;
        // Within 20000 this leg is skipped and the same call goes straight on to state 1, which is
        // why the states are separate ifs and not a switch.
        if (d > 20000.0f) {
            VECTOR3 w = PointOverWater(aim, u, 11000.0f, 8250.0f, 5500.0f);
            // The height PointOverWater copied from the aim is replaced, since the cruise altitude
            // depends on the point finally chosen.
            w.z = FlyToAltitude(w, *leader.get(), nullptr);
            leader.get()->SetGroupFormation(0);
            PushGroupFlyTo(*group, w, 250.0f + 25.0f * planeClass);
            return;
        }
    }
    if (state == 1) {
        state = 2;
        AI::UNITI* ship =
            GAME::Use<AI::SHIP_FINDER>().FindNearestShipUnit(aim, leaderUnit.GetEnemyMask(), &leaderUnit);
        if (ship == nullptr) {
            group->Unit().PopTask();
            return;
        }
        aim = ship->GetPosition();
        d = HorizontalToward(leaderUnit.GetPosition(), aim, u);
        // The run-in point lies 5000 short of the ship, so a leader within 7000 has little of that
        // leg left and attacks at once.
        if (d <= 7000.0f) {
            OrderAttack(*group, ship);
            return;
        }
        VECTOR3 w = PointOverWater(aim, u, 5000.0f, 3750.0f, 2500.0f);
        // The aim was just set to the ship's position, so this is 400 above the ship's own height.
        w.z += 400.0f;
        leader.get()->SetGroupFormation(5);
        PushGroupFlyTo(*group, w, 350.0f + 50.0f * planeClass);
        return;
    }
    if (state == 2) {
        OrderAttack(*group, nullptr);
        return;
    }
    if (!AnyMemberAttacks(*group))
        group->Unit().PopTask();
}

int PLN_SHIP_RUN_FACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    auto* ship = static_cast<AI::UNITI*>(param);
    if (group.get() == nullptr || group.get()->MemberCount() == 0 || !IsShip(ship))
        return 2;
    // On the ground the group is armed when the strategy is made.
    if (!group.get()->IsOnGround() && LeaderCarries(*group.get(), weapon_) <= 0)
        return 2;
    return unit->IsEnemyOf(*ship) ? 0 : 2;
}

AI::TASKI* PLN_SHIP_RUN_FACTORY::CreateTask(AI::UNITI* unit, void* param) {
    if (Refuse(unit, param) != 0)
        return nullptr;
    TASK_GROUP_REF group(unit);
    AI::UNITI* leaderUnit = group.get()->Member(0);
    TASK_PLANE_REF leader(leaderUnit);
    if (leader.get() == nullptr)
        return nullptr;
    const VECTOR3 at = static_cast<AI::UNITI*>(param)->GetPosition();
    const VECTOR3 aim{at.x, at.y, leader.get()->Pilot().GroundHeightAt(at.x, at.y)};
    // A ship whose ground height is above this limit gets no strategy, and the group's loadout has
    // not been touched yet.
    if (aim.z > 3800.0f)
        return nullptr;
    if (weapon_ == SHIP_WEAPON::kTorpedo) {
        // Torpedoes are loaded without full tanks whatever the distance, so there is no lighter
        // second attempt as there is for bombs.
        group.get()->SelectTaskLoadout(kTorpedoLoadout, false, true);
        if (leader.get()->Facts().torpedoes <= 0)
            return nullptr;
        return new PS_TORP_SHIP(*this, aim);
    }
    const VECTOR3 from = leaderUnit->GetPosition();
    // Over 150000 a leader of class 2 or lower asks for full tanks. A class 2 leader 200000 away
    // does so; a class 3 leader at the same distance does not.
    const bool far =
        leader.get()->Facts().planeClass <= 2 && std::hypot(aim.x - from.x, aim.y - from.y) > 150000.0f;
    group.get()->SelectTaskLoadout(kBombLoadout, far, true);
    // The retry keeps the same loadout and gives up only the full tanks. It needs far, because a
    // near group has already been tried without them.
    if (leader.get()->Facts().bombs <= 0 && far)
        group.get()->SelectTaskLoadout(kBombLoadout, false, true);
    if (leader.get()->Facts().bombs <= 0)
        return nullptr;
    return new PS_SKIPBOMB_SHIP(*this, aim);
}

}  // namespace PILOTS
