// The group's ground attack and dive bombing of a place, and the group's
// 'Attack' order that chooses between them and level bombing.

#include "pilots/tasks/ground_attack.h"

#include <cmath>

#include "ai/ground/marker_units.h"
#include "ai/ground/scene_unit.h"
#include "base/small_utilities.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/air_combat.h"
#include "pilots/tasks/dive_run.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

namespace {

// Sends a group against a place on the ground, from the approach to the last attack. The factories
// check the leader, the place and the ground height, then build a strategy. Its update leads the
// group to an outer point if it is far off, sends the leader to a low point beside the target,
// waits for him, hands out targets and at last waits for the attacks to finish. The target
// processor supplies the targets, and each hand-out step gives a target to one member at most.
// Ground attack and dive bombing share all this and differ in formation, hand-out and the test for
// a member still attacking.
constexpr float kGroundAttackCeiling = 3800.0f;
constexpr float kDiveBombingCeiling = 3500.0f;

// A scene or a marker point: the places a group attacks.
bool IsAttackPlace(AI::UNITI* param) {
    return param != nullptr && (param->GetAIKind() == AI::kAiKindGround || AI::AsTrnScene(param) != nullptr ||
                                AI::IsDummyUnit(param) != nullptr);
}

// The marker lives only during this call, so the factory must copy what it needs; the fly-to
// factories copy position and radius. The radius of 250 becomes the arrival tolerance, to which
// the group's fly-to adds the group's own radius.
bool PushMarked(AI::TASKFACTORYI* factory, AI::UNITI* unit, const VECTOR3& at) {
    AI::DUMMYUNIT point;
    point.position = at;
    point.radius = 250.0f;
    return factory != nullptr && factory->PushTask(unit, &point) == 0;
}

int BombsOf(AI::UNITI* unit) {
    TASK_PLANE_REF plane(unit);
    return plane.get() != nullptr ? plane.get()->Facts().bombs : 0;
}

// The leader's class and the ground height under the place; false without a leader.
bool LeaderAndGround(TASK_GROUP& group, AI::UNITI* place, int& planeClass, float& ground) {
    TASK_PLANE_REF leader(group.Member(0));
    if (leader.get() == nullptr)
        return false;
    planeClass = leader.get()->Facts().planeClass;
    const VECTOR3 at = place->GetPosition();
    ground = leader.get()->Pilot().GroundHeightAt(at.x, at.y);
    return true;
}

template <class STRATEGY>
AI::TASKI* MakeStrike(AI::TASKFACTORYI& factory, TASK_GROUP& group, AI::UNITI* place, float ground) {
    // The leader is used unchecked; callers come here only after LeaderAndGround has found one.
    TASK_PLANE_REF leader(group.Member(0));
    VECTOR3 p = place->GetPosition();
    p.z = ground;
    // At least 2000 above the ground: over ground at 300 the approach is flown at 2300 or higher.
    const float altitude = std::fmax(FlyToAltitude(p, *leader.get(), nullptr), ground + 2000.0f);
    return new STRATEGY(factory, p, ground, altitude);
}

bool IsFar(TASK_GROUP& group, const VECTOR3& p) {
    const VECTOR3 l = group.Member(0)->GetPosition();
    return std::hypot(p.x - l.x, p.y - l.y) > 150000.0f;
}

}  // namespace

// Gives a point short of the centre by back, seen from the starting place, and off to one side by
// aside. Coming from the south, u is (0, 1): with side false s is (1, 0) and the point lies to the
// west, with side true to the east.
VECTOR3 GroundApproachPoint(const VECTOR3& centre, const VECTOR3& from, float back, float aside, bool side) {
    float u[2] = {centre.x - from.x, centre.y - from.y};
    FastLength2D(u);
    const float s[2] = {side ? -u[1] : u[1], side ? u[0] : -u[0]};
    return VECTOR3{centre.x - u[0] * back - s[0] * aside, centre.y - u[1] * back - s[1] * aside, centre.z};
}

// ---- the shared strategy ----

GROUND_STRIKE_STRATEGY::GROUND_STRIKE_STRATEGY(AI::TASKFACTORYI& factory, const VECTOR3& at,
                                               float groundHeight, float altitude)
    : GROUP_TASK(factory), GRDTARGETHOLDER(AI::TARGET_KIND::kGround), centre(at) {
    centre.z = groundHeight;
    lowHeight = groundHeight + range;
    // Never below lowHeight, so the height to lose on the way in, used in Update, cannot be
    // negative.
    attackAltitude = std::fmax(altitude, lowHeight);
}

void GROUND_STRIKE_STRATEGY::Start(TASK_GROUP* group) {
    state = 0;
    // Drawn once per start; both approach points and the formations use it, so the whole attack
    // keeps to one side.
    side = (GAME::TABLE_RANDOM::Next() & 1u) != 0;
    // The shift frees bit 0, which notes that an attack was handed out in the present pass through
    // the targets. A mask of binary 101 is kept as 1010.
    maskAndFlag = group->Member(0) != nullptr ? group->Member(0)->GetEnemyMask() << 1 : 0;
    Resume(group);
}

int GROUND_STRIKE_STRATEGY::Formation(TASK_GROUP&) const {
    return side ? 2 : 1;
}

void GROUND_STRIKE_STRATEGY::Resume(TASK_GROUP* group) {
    TASK_PLANE_REF leader(group->Member(0));
    if (leader.get() != nullptr)
        leader.get()->SetGroupFormation(Formation(*group));
}

void GROUND_STRIKE_STRATEGY::Finish(TASK_GROUP* group) {
    FinishGroupStrategy(*group);
}

void GROUND_STRIKE_STRATEGY::Suspend(TASK_GROUP* group) {
    ClearMemberTasks(*group);
}

// A pass in which an attack was accepted clears the bit and allows another; a pass without one
// ends the hand-out. Dive bombing does not set the bit, so there the first end of the list is the
// last.
int GROUND_STRIKE_STRATEGY::OnListEnd() {
    if ((maskAndFlag & 1u) != 0)
        maskAndFlag &= ~1u;
    else
        state = 4;
    return 0;
}

void GROUND_STRIKE_STRATEGY::Park() {
    AI::TARGETPROCESSOR::Instance().Serve(*this);
    parked = true;
}

AI::UNITI* GROUND_STRIKE_STRATEGY::CurrentTarget() const {
    AI::GUNTARGET* target = Check();
    return target != nullptr ? target->AsUnit() : nullptr;
}

void GROUND_STRIKE_STRATEGY::RunIn(TASK_GROUP& group) {
    // Needs a leader, which Update has checked.
    TASK_PLANE_REF leader(group.Member(0));
    leader.get()->SetGroupFormation(side ? 4 : 3);
    const float k = range / 2.0f + 900.0f;
    // With a range of 1000 the leader is sent to a point 3000 short of the centre and 1400 aside.
    VECTOR3 w2 = GroundApproachPoint(centre, group.Member(0)->GetPosition(), range + 2000.0f, k, side);
    w2.z = lowHeight;
    group.Member(0)->PushTaskOfKind(AI::kTaskKindNone, nullptr);
    PushMarked(FindPlaneTaskFactory("PLNFLYTOFACTORY"), group.Member(0), w2);
    AI::TASKFACTORYI* wingman = TaskFactoryRoles().fly2Wingman;
    for (int i = 1; wingman != nullptr && i < group.MemberCount(); ++i)
        wingman->PushTask(group.Member(i), nullptr);
    state = 2;
}

void GROUND_STRIKE_STRATEGY::Update(TASK_GROUP* group) {
    AI::UNITI* leader = group->Member(0);
    if (leader == nullptr) {
        group->Unit().PopTask();
        return;
    }
    switch (state) {
        case 0: {
            const VECTOR3 l = leader->GetPosition();
            // Set before the fly-to is pushed, so that the next update of this strategy makes the
            // run in instead of planning the outer point again.
            state = 1;
            if (std::hypot(centre.x - l.x, centre.y - l.y) > 12000.0f) {
                // Allows a distance of 6 for each unit of height to lose. From 3000 down to 1500
                // with a range of 1000 that is 9000 + 1000 + 6000 = 16000.
                const float a = (attackAltitude - lowHeight) * 6.0f + range + 6000.0f;
                VECTOR3 w1 = GroundApproachPoint(centre, l, a, range / 2.0f + 900.0f, side);
                w1.z = attackAltitude;
                PushMarked(FindPlaneTaskFactory("PLNGROUPFLYTOFACTORY"), &group->Unit(), w1);
                return;
            }
            RunIn(*group);
            return;
        }
        case 1:
            RunIn(*group);
            return;
        case 2:
            // An idle leader has finished the fly-to. Clearing the members then ends the wingmen's
            // following and leaves them free for attack tasks.
            if (IsIdle(*leader)) {
                state = 3;
                Suspend(group);
            }
            return;
        case 3:
            HandOut(*group);
            return;
        default:
            // Stops the target service once, however many updates the wait for the last attackers
            // takes.
            if (parked) {
                Stop();
                parked = false;
            }
            for (int i = 0; i < group->MemberCount(); ++i)
                if (StillAttacking(*group->Member(i)))
                    return;
            group->Unit().PopTask();
            return;
    }
}

// ---- ground attack ----

const char* PS_GROUNDATTACK::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "GroundAttack", state);
}

void PS_GROUNDATTACK::HandOut(TASK_GROUP& group) {
    TASK_PLANE_REF leader(group.Member(0));
    // Takes effect at the next update; this step still runs to its end.
    if (leader.get() != nullptr && HasSpentWeapons(leader.get()->Facts()))
        state = 4;
    if (!parked)
        Park();
    AI::UNITI* target = CurrentTarget();
    if (target == nullptr)
        return;
    for (int i = 0; i < group.MemberCount(); ++i) {
        AI::UNITI* member = group.Member(i);
        // Members already attacking are passed over, and the first free one gets the target.
        if (member->TopTask()->Kind() == AI::kTaskKindAttack)
            continue;
        member->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        // The bit is set only for an accepted attack, so targets that are all refused do not keep
        // the passes going.
        if (member->PushTaskOfKind(AI::kTaskKindAttack, target) == 0)
            maskAndFlag |= 1u;
        // Moves on even after a refusal, so one unsuitable target does not block the rest.
        Advance();
        return;
    }
    // Reached when every member is already attacking.
    Park();
}

bool PS_GROUNDATTACK::StillAttacking(const AI::UNITI& member) const {
    return member.TopTask()->Kind() == AI::kTaskKindAttack;
}

void PS_GROUNDATTACK::OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI*) {
    TASK_MESSAGE message;
    if (!ReadTaskMessage(type, payload, message) || message.code != kCodeOutOfAction || sender == nullptr)
        return;
    TASK_GROUP_REF group(sender->GetGroup());
    if (group.get() != nullptr)
        TakeOutOfAction(*group.get(), *sender);
}

// ---- dive bombing ----

const char* PS_DIVEBOMBING::GetName() const {
    static char buffer[48];
    return FormatTaskName(buffer, sizeof buffer, "DiveBombing", state);
}

int PS_DIVEBOMBING::Formation(TASK_GROUP& group) const {
    TASK_PLANE_REF leader(group.Member(0));
    // A leader of class 2 gets formation 0, whichever side was drawn.
    if (leader.get() != nullptr && leader.get()->Facts().planeClass == 2)
        return 0;
    return GROUND_STRIKE_STRATEGY::Formation(group);
}

void PS_DIVEBOMBING::HandOut(TASK_GROUP& group) {
    if (!parked)
        Park();
    AI::UNITI* target = CurrentTarget();
    if (target == nullptr)
        return;
    // Asks for the dive by factory name, since asking by kind, as ground attack does, could bring
    // another attack task.
    AI::TASKFACTORYI* dive = FindPlaneTaskFactory("PLNGROUNDATTACKFACTORY");
    for (int i = 0; i < group.MemberCount(); ++i) {
        AI::UNITI* member = group.Member(i);
        if (member->TopTask()->Kind() == AI::kTaskKindAttack || BombsOf(member) <= 0)
            continue;
        member->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        if (dive != nullptr)
            dive->PushTask(member, target);
        Advance();
        return;
    }
    // Nobody is left who has bombs and is not already attacking, so only the wait for the running
    // dives remains.
    state = 4;
}

bool PS_DIVEBOMBING::StillAttacking(const AI::UNITI& member) const {
    const auto* run = dynamic_cast<const PT_GROUND_ATTACK*>(member.TopTask());
    // A finished run stays on top in state 7, holding level flight. Testing the task's kind alone
    // would keep the strategy waiting for it.
    return run != nullptr && run->state < 7;
}

// ---- the factories ----

int PLNGRDATTACKFACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    auto* place = static_cast<AI::UNITI*>(param);
    if (group.get() == nullptr || group.get()->Member(0) == nullptr || !IsAttackPlace(place))
        return 2;
    TASK_PLANE_REF leader(group.get()->Member(0));
    return leader.get() != nullptr && leader.get()->Facts().planeClass <= 1 ? 0 : 2;
}

AI::TASKI* PLNGRDATTACKFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    auto* place = static_cast<AI::UNITI*>(param);
    int planeClass = 0;
    float ground = 0.0f;
    // Refuse comes first because LeaderAndGround needs a group and a place.
    if (Refuse(unit, param) != 0 || !LeaderAndGround(*group.get(), place, planeClass, ground) ||
        ground > kGroundAttackCeiling)
        return nullptr;
    if (group.get()->IsOnGround())
        group.get()->SelectTaskLoadout(AI::kTaskKindAttack, IsFar(*group.get(), place->GetPosition()), false);
    return MakeStrike<PS_GROUNDATTACK>(*this, *group.get(), place, ground);
}

void PLNGRDATTACKFACTORY::DeleteTask(AI::TASKI* task) {
    delete task;
}

int PLNDIVEBOMBINGFACTORY::Refuse(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    auto* place = static_cast<AI::UNITI*>(param);
    int planeClass = 0;
    float ground = 0.0f;
    if (group.get() == nullptr || group.get()->Member(0) == nullptr || place == nullptr ||
        !LeaderAndGround(*group.get(), place, planeClass, ground) || planeClass > 2)
        return 2;
    // In the air the leader must already carry bombs; on the ground CreateTask can still choose a
    // loadout.
    if (!group.get()->IsOnGround() && BombsOf(group.get()->Member(0)) <= 0)
        return 2;
    return IsAttackPlace(place) && ground <= kDiveBombingCeiling ? 0 : 2;
}

AI::TASKI* PLNDIVEBOMBINGFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    TASK_GROUP_REF group(unit);
    auto* place = static_cast<AI::UNITI*>(param);
    int planeClass = 0;
    float ground = 0.0f;
    if (Refuse(unit, param) != 0 || !LeaderAndGround(*group.get(), place, planeClass, ground))
        return nullptr;
    const bool far = IsFar(*group.get(), place->GetPosition());
    group.get()->SelectTaskLoadout(AI::kTaskKindAttack, far, false);
    AI::UNITI* leader = group.get()->Member(0);
    // The loadout for a far place may leave the leader without bombs, so the one for a near place
    // is tried before giving up.
    if (BombsOf(leader) <= 0 && far)
        group.get()->SelectTaskLoadout(AI::kTaskKindAttack, false, false);
    if (BombsOf(leader) <= 0)
        return nullptr;
    return MakeStrike<PS_DIVEBOMBING>(*this, *group.get(), place, ground);
}

void PLNDIVEBOMBINGFACTORY::DeleteTask(AI::TASKI* task) {
    delete task;
}

// The order of names is the preference. Ground attack takes leaders up to class 1, so class 2
// comes to dive bombing at the earliest and higher classes can only get level bombing.
AI::TASKFACTORYI* PLNATTACKFACTORY::Chosen(AI::UNITI* unit, void* param) const {
    for (const char* name : {"PLNGRDATTACKFACTORY", "PLNDIVEBOMBINGFACTORY", "PLNLEVELBOMBINGFACTORY"}) {
        AI::TASKFACTORYI* factory = FindPlaneTaskFactory(name);
        if (factory != nullptr && factory->Refuse(unit, param) == 0)
            return factory;
    }
    return nullptr;
}

int PLNATTACKFACTORY::Refuse(AI::UNITI* unit, void* param) {
    return Chosen(unit, param) != nullptr ? 0 : 2;
}

AI::TASKI* PLNATTACKFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    AI::TASKFACTORYI* factory = Chosen(unit, param);
    // The chosen factory makes the task, so a ground attack or dive bombing strategy names that
    // factory as its own, not this one.
    return factory != nullptr ? factory->CreateTask(unit, param) : nullptr;
}

}  // namespace PILOTS
