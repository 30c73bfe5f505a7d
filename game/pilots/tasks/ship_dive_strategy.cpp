// The group's dive-bombing attack on a ship.

#include "pilots/tasks/ship_dive_strategy.h"

#include <cmath>
#include <cstring>

#include "ai/framework/ship_finder.h"
#include "ai/guns/gun_target.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/ship_run_attack.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

namespace {

// Leads a group to a ship in up to two legs and then orders a dive from its members. The factory
// checks the target and leader, arms the group and passes the aim point to the strategy. Update is
// a state machine: it refreshes aim from the ship nearest to the previous aim, pushes a group
// flight to a point short of it, and orders the attack on a later call. The strategy pops itself
// when the leader has no bombs, a search finds no ship, or no member attacks any longer.
int LeaderBombs(TASK_GROUP& group) {
    TASK_PLANE_REF leader(group.Member(0));
    return leader.get() != nullptr ? leader.get()->Facts().bombs : 0;
}

// The nearest ship of the leader's enemies to the point, the leader excluded.
AI::UNITI* NearestShipTo(const VECTOR3& point, AI::UNITI& leader) {
    return GAME::Use<AI::SHIP_FINDER>().FindNearestShipUnit(point, leader.GetEnemyMask(), &leader);
}

VECTOR3 ShipVelocity(AI::UNITI& ship) {
    AI::GUNTARGET* target = ship.GetGunTarget();
    return target != nullptr ? target->GetVelocity() : VECTOR3{0.0f, 0.0f, 0.0f};
}

}  // namespace

const char* PS_DIVEBOMB_SHIP::GetName() const {
    // The buffer is shared by all objects of this class, so a returned name holds only until the
    // next call.
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "DiveBombShip", state);
}

void PS_DIVEBOMB_SHIP::Start(TASK_GROUP* group) {
    state = 0;
    StartInFormation(*group);
}

void PS_DIVEBOMB_SHIP::Finish(TASK_GROUP* group) {
    FinishGroupStrategy(*group);
}

void PS_DIVEBOMB_SHIP::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

void PS_DIVEBOMB_SHIP::OrderAttack(TASK_GROUP& group) {
    // The planes get no target and look for the nearest enemy ship themselves. State 3 then only
    // waits for them.
    OrderEveryMember(group, "PT_DIVEBOMB_SHIP_FACTORY", nullptr);
    state = 3;
}

void PS_DIVEBOMB_SHIP::Update(TASK_GROUP* group) {
    // Tested on every call and in every state, so the strategy also ends during the attack once
    // the leader has dropped its last bomb.
    if (group->MemberCount() == 0 || LeaderBombs(*group) <= 0) {
        group->Unit().PopTask();
        return;
    }
    AI::UNITI& leaderUnit = *group->Member(0);
    TASK_PLANE_REF leader(&leaderUnit);
    if (leader.get() == nullptr) {
        group->Unit().PopTask();
        return;
    }
    const int planeClass = leader.get()->Facts().planeClass;
    float u[2];
    float d = HorizontalToward(leaderUnit.GetPosition(), aim, u);
    switch (state) {
        case 0: {
            // The state moves on before any flight is pushed, so the next Update continues with
            // the run-in instead of planning this leg again.
            state = 1;
            if (d <= 20000.0f)
                return;
            AI::UNITI* ship = NearestShipTo(aim, leaderUnit);
            if (ship == nullptr) {
                group->Unit().PopTask();
                return;
            }
            const VECTOR3 v = ShipVelocity(*ship);
            aim = ship->GetPosition();
            // Leads the ship by 120 seconds: at 10 a second along x, aim moves 1200 ahead. The
            // direction u must be worked out again afterwards, since the waypoint is measured back
            // from the moved aim.
            aim = VECTOR3{aim.x + v.x * 120.0f, aim.y + v.y * 120.0f, aim.z + v.z * 120.0f};
            d = HorizontalToward(leaderUnit.GetPosition(), aim, u);
            VECTOR3 w1{aim.x - 6000.0f * u[0], aim.y - 6000.0f * u[1], 0.0f};
            w1.z = FlyToAltitude(w1, *leader.get(), nullptr);
            PushGroupFlyTo(*group, w1, 250.0f + 25.0f * static_cast<float>(planeClass));
            leader.get()->SetGroupFormation(0);
            return;
        }
        case 1: {
            state = 2;
            AI::UNITI* ship = NearestShipTo(aim, leaderUnit);
            if (ship == nullptr) {
                group->Unit().PopTask();
                return;
            }
            aim = ship->GetPosition();
            d = HorizontalToward(leaderUnit.GetPosition(), aim, u);
            const float speed = leader.get()->Pilot().State().referenceSpeed;
            // The lead is the leader's flying time to the ship: 9000 away at a speed of 100 gives
            // 90 seconds, so a ship making 10 a second is led by 900. The speed test keeps the
            // division from a zero divisor, and within 3000 the ship's present place is used.
            if (d > 3000.0f && ship->GetGunTarget() != nullptr && speed > 0.0f) {
                const VECTOR3 v = ShipVelocity(*ship);
                const float t = d / speed;
                aim = VECTOR3{aim.x + v.x * t, aim.y + v.y * t, aim.z + v.z * t};
                d = HorizontalToward(leaderUnit.GetPosition(), aim, u);
            }
            // Measured to the led aim, not to the ship. This near, the run-in leg is left out and
            // the dive ordered at once.
            if (d <= 7000.0f) {
                OrderAttack(*group);
                return;
            }
            const float side = (GAME::TABLE_RANDOM::Next() & 1u) != 0 ? 400.0f : -400.0f;
            // The offset (-u[1], u[0]) is square to the approach line. With the aim at (0, 0), u =
            // (1, 0) and side 400, the point is (-3000, 400); side -400 puts it at (-3000, -400).
            const VECTOR3 w2{aim.x - 3000.0f * u[0] - side * u[1], aim.y - 3000.0f * u[1] + side * u[0],
                             aim.z + 2500.0f};
            PushGroupFlyTo(*group, w2, 350.0f + 50.0f * static_cast<float>(planeClass));
            leader.get()->SetGroupFormation(5);
            return;
        }
        case 2:
            OrderAttack(*group);
            return;
        default:
            if (!AnyMemberAttacks(*group))
                group->Unit().PopTask();
            return;
    }
}

int PLN_DIVEBOMB_SHIP_FACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    if (group.get() == nullptr || group.get()->MemberCount() == 0 || param == nullptr)
        return 2;
    auto* ship = static_cast<AI::UNITI*>(param);
    if (std::strcmp(ship->GetClassName(), "SHIP") != 0 || !unit->IsEnemyOf(*ship))
        return 2;
    // The leader alone stands for the group here: the class and bombs of the other members are not
    // looked at.
    TASK_PLANE_REF leader(group.get()->Member(0));
    if (leader.get() == nullptr || leader.get()->Facts().planeClass > 3)
        return 2;
    // On the ground the group is armed when the strategy is made.
    return group.get()->IsOnGround() || leader.get()->Facts().bombs > 0 ? 0 : 2;
}

AI::TASKI* PLN_DIVEBOMB_SHIP_FACTORY::CreateTask(AI::UNITI* unit, void* param) {
    if (Refuse(unit, param) != 0)
        return nullptr;
    TASK_GROUP_REF group(unit);
    AI::UNITI* leaderUnit = group.get()->Member(0);
    TASK_PLANE_REF leader(leaderUnit);
    const VECTOR3 at = static_cast<AI::UNITI*>(param)->GetPosition();
    const VECTOR3 p{at.x, at.y, leader.get()->Pilot().GroundHeightAt(at.x, at.y)};
    // The limit applies to the ground height under the ship, not to the ship's own z.
    if (p.z > 3800.0f)
        return nullptr;
    const VECTOR3 from = leaderUnit->GetPosition();
    // Refuse has already ruled out classes above 3, so only lower classes than 3 can count as far.
    // The flag asks for full tanks in the first loadout.
    const bool far =
        leader.get()->Facts().planeClass != 3 && std::hypot(p.x - from.x, p.y - from.y) > 150000.0f;
    // The heavy bombs of a dive first (loadout 4); a far group left without
    // bombs takes the bomb loadout the other ship attacks carry (3),
    // without full tanks.
    group.get()->SelectTaskLoadout(kDiveBombLoadout, far, true);
    if (leader.get()->Facts().bombs <= 0 && far)
        group.get()->SelectTaskLoadout(kBombLoadout, false, true);
    // Facts are read anew because the loadout calls above may have changed the bomb count. A near
    // group gets here after one attempt, since only a far one has a retry.
    if (leader.get()->Facts().bombs <= 0)
        return nullptr;
    return new PS_DIVEBOMB_SHIP(*this, p);
}

}  // namespace PILOTS
