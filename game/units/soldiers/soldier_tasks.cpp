/*
 * Moves soldiers and legions and runs their attacks as tasks that factories create, check and
 * delete. A legion task steers its members directly while marching, or hands them soldier tasks of
 * their own while attacking an area. Goals are copied when a task is built, so a short-lived
 * marker can serve as one. Tasks that pop themselves are destroyed by it and must not touch their
 * members afterwards. The attack tasks also listen for events: a leaving soldier, a removed
 * target, and gun events while firing.
 */
#include "units/soldiers/soldier_tasks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ai/framework/ascii_commands.h"
#include "ai/ground/marker_units.h"
#include "ai/ground/scene_unit.h"
#include "ai/guns/gun_scatter.h"
#include "units/soldiers/soldier_player.h"
#include "units/soldiers/soldier_unit.h"

namespace AI {

namespace {

float velCoef = 0.2f;
// The command holds the address of velCoef, so ArrivalSpeedGain returns whatever value was set
// last.
STATICASCII_VAR<float> velCoefCommand("VelCoef", &velCoef);

constexpr float kTwoPi = 6.2831853f;

LEGION* AsLegion(UNITI* unit) {
    // The cast below is unchecked, so the class name is what guards it.
    if (unit == nullptr || std::string_view(unit->GetClassName()) != "LEGION")
        return nullptr;
    return static_cast<LEGION*>(unit);
}

float FlatDistance(const VECTOR3& a, const VECTOR3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// ---- the soldier's go-to and follow ----

class SOLDIERTASKGOTO : public TASK<SOLDIER> {
public:
    using TASK<SOLDIER>::TASK;
    // Throttle and steering keep their last values until set again, so both are zeroed at either
    // end of the task.
    void Start(SOLDIER* s) override { Stop(s); }
    void Finish(SOLDIER* s) override { Stop(s); }

private:
    static void Stop(SOLDIER* s) {
        if (s != nullptr)
            s->SetThrottle(0.0f), s->SetSteering(0.0f);
    }
};

class SOLDIERTASKGO2ORG2 final : public SOLDIERTASKGOTO {
public:
    SOLDIERTASKGO2ORG2(TASKFACTORYI& factory, const UNITI& goal) : SOLDIERTASKGOTO(factory) {
        // Only the coordinates are kept, never the goal itself, which may be a local marker as in
        // LEGIONATTACKAREA::Handle.
        const VECTOR3 p = goal.GetPosition();
        x_ = p.x, y_ = p.y;
    }
    void Update(SOLDIER* s) override { s->SteerTo(x_, y_, s->GetRadius() * 0.5f, 0.0f, 0.97f); }

private:
    float x_, y_;
};

class SOLDIERTASKFOLLOW final : public SOLDIERTASKGOTO {
public:
    using SOLDIERTASKGOTO::SOLDIERTASKGOTO;
    void Update(SOLDIER* s) override {
        LEGION* legion = s->Legion();
        // The leader has nobody to follow, and without a legion or a leader there is no formation
        // to take a place in.
        if (legion == nullptr || legion->Leader() == s || legion->Leader() == nullptr)
            return;
        const SOLDIER& leader = *legion->Leader();
        const SOLDIER_MOTION& m = leader.Motion();
        VECTOR3 place = FormationPlace(s->indexInLegion, legion->GetUnitCount(), m.position, m.forward);
        // The place is moved ahead by a quarter second of the leader's motion, so a leader going 4
        // m/s shifts it by 1 m and followers don't trail behind.
        place.x += m.velocity.x * 0.25f, place.y += m.velocity.y * 0.25f;
        s->SteerTo(place.x, place.y, s->GetRadius() * 0.5f, m.speed, 1.0f);
    }
};

template <class UNIT, class MADE>
class OWNING_FACTORY : public TASKFACTORY<UNIT> {
public:
    using TASKFACTORY<UNIT>::TASKFACTORY;
    // Deletes through the concrete type, so a task given here must have been made with new as a
    // MADE by this factory's CreateTask.
    void DeleteTask(TASKI* task) override { delete static_cast<MADE*>(task); }
};

class SOLDIERGO2FACTORY final : public OWNING_FACTORY<SOLDIER, SOLDIERTASKGO2ORG2> {
public:
    SOLDIERGO2FACTORY() : OWNING_FACTORY(kTaskKindGoto) {}
    int Refuse(UNITI* unit, void* param) override {
        // Zero accepts the task; any other value refuses it.
        return AsSoldier(unit) != nullptr && param != nullptr ? 0 : 2;
    }
    TASKI* CreateTask(UNITI*, void* param) override {
        return new SOLDIERTASKGO2ORG2(*this, *static_cast<UNITI*>(param));
    }
};

class SOLDIERFOLLOWFACTORY final : public TASKFACTORY<SOLDIER> {
public:
    SOLDIERFOLLOWFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI* unit, void*) override { return AsSoldier(unit) != nullptr ? 0 : 2; }
    TASKI* CreateTask(UNITI* unit, void*) override {
        unit->PushTaskOfKind(kTaskKindNone, nullptr);
        // One instance can serve all followers because it has no fields of its own and reads
        // everything from the soldier it is given. That is why DeleteTask must leave it alone: the
        // reference here would dangle after a delete.
        static SOLDIERTASKFOLLOW& follow = *new SOLDIERTASKFOLLOW(*this);  // shared to the end
        return &follow;
    }
    void DeleteTask(TASKI*) override {}
};

class SOLDIERATTACKFACTORY final : public OWNING_FACTORY<SOLDIER, SOLDIERATTACK> {
public:
    SOLDIERATTACKFACTORY() : OWNING_FACTORY(kTaskKindAttack) {}
    int Refuse(UNITI* unit, void* param) override {
        SOLDIER* s = AsSoldier(unit);
        if (s == nullptr)
            return 2;
        auto* target = static_cast<UNITI*>(param);
        // 2 means the unit is no soldier, 1 that it is one but the target is missing, has no gun
        // target or is no enemy. CreateTask relies on this check, as it uses the target without
        // testing it.
        return target != nullptr && target->GetGunTarget() != nullptr && target->IsEnemyOf(*s) ? 0 : 1;
    }
    TASKI* CreateTask(UNITI* unit, void* param) override {
        unit->PushTaskOfKind(kTaskKindNone, nullptr);
        return new SOLDIERATTACK(*this, static_cast<UNITI*>(param)->GetGunTarget());
    }
};

class LEGIONGOTOFACTORY final : public OWNING_FACTORY<LEGION, LEGIONGOTOORG2> {
public:
    LEGIONGOTOFACTORY() : OWNING_FACTORY(kTaskKindGoto) {}
    int Refuse(UNITI* unit, void* param) override {
        return AsLegion(unit) != nullptr && param != nullptr ? 0 : 2;
    }
    TASKI* CreateTask(UNITI*, void* param) override {
        return new LEGIONGOTOORG2(*this, *static_cast<UNITI*>(param));
    }
};

class LEGIONATTACKFACTORY final : public OWNING_FACTORY<LEGION, LEGIONATTACKAREA> {
public:
    LEGIONATTACKFACTORY() : OWNING_FACTORY(kTaskKindAttack) {}
    int Refuse(UNITI* unit, void* param) override {
        auto* scene = static_cast<UNITI*>(param);
        return AsLegion(unit) != nullptr && AsTrnScene(scene) != nullptr ? 0 : 2;
    }
    TASKI* CreateTask(UNITI*, void* param) override {
        return new LEGIONATTACKAREA(*this, *static_cast<UNITI*>(param));
    }
};

}  // namespace

float ArrivalSpeedGain() {
    return velCoef;
}

TASKFACTORYI& SoldierGoToFactory() {
    // Like the other factories here, this one is built on the first call, so it can be used during
    // static initialisation whatever the order of source files.
    static SOLDIERGO2FACTORY factory;
    return factory;
}
TASKFACTORYI& SoldierFollowFactory() {
    static SOLDIERFOLLOWFACTORY factory;
    return factory;
}
TASKFACTORYI& SoldierAttackFactory() {
    static SOLDIERATTACKFACTORY factory;
    return factory;
}
TASKFACTORYI& LegionGoToFactory() {
    static LEGIONGOTOFACTORY factory;
    return factory;
}
TASKFACTORYI& LegionAttackFactory() {
    static LEGIONATTACKFACTORY factory;
    return factory;
}

void RegisterSoldierTasks() {
    SoldierGoToFactory();
    SoldierFollowFactory();
    SoldierAttackFactory();
    LegionGoToFactory();
    LegionAttackFactory();
    SoldierUzerFactory();
    LegionUzerFactory();
}

// ---- the legion's go-to ----

LEGIONGOTOORG2::LEGIONGOTOORG2(TASKFACTORYI& factory, const UNITI& goal) : TASK<LEGION>(factory) {
    const VECTOR3 p = goal.GetPosition();
    goalX_ = p.x, goalY_ = p.y, goalRadius_ = goal.GetRadius();
}

void LEGIONGOTOORG2::Start(LEGION*) {
    inFormation_ = true;
}

void LEGIONGOTOORG2::Finish(LEGION* legion) {
    // The loop runs over a copy, so a push that alters the member list cannot invalidate it.
    if (legion != nullptr)
        for (SOLDIER* s : std::vector<SOLDIER*>(legion->Members())) s->PushTaskOfKind(kTaskKindNone, nullptr);
}

void LEGIONGOTOORG2::Regroup(LEGION& legion) {
    // Gathers the members round the legion's centre, not round the leader, who is steered to a
    // place like the rest. Update makes sure that a leader exists before this or March is called.
    const SOLDIER& leader = *legion.Leader();
    const VECTOR3 c = legion.Centre();
    VECTOR3 dir{leader.GetPosition().x - c.x, leader.GetPosition().y - c.y, 0.0f};
    float length = std::hypot(dir.x, dir.y);
    // Within about 0.7 m of the centre the leader's offset gives no reliable direction, so the
    // leader's own is used; it is negated here and again below, so the formation faces as the
    // leader does.
    if (length * length < 0.5f) {
        dir = VECTOR3{-leader.GetDirection().x, -leader.GetDirection().y, 0.0f};
        length = std::hypot(dir.x, dir.y);
    }
    if (length > 0.0f)
        dir.x /= length, dir.y /= length;
    // The formation faces from the leader towards the centre: a leader 10 m out along +x gives a
    // facing of -x.
    const VECTOR3 facing{-dir.x, -dir.y, 0.0f};
    const int n = legion.GetUnitCount();
    for (SOLDIER* s : legion.Members()) {
        const VECTOR3 place = FormationPlace(s->indexInLegion, n, c, facing);
        s->SteerTo(place.x, place.y, 2.0f, 0.0f, 1.0f);
    }
}

// Steers the followers to their moving places first, because the leader's limit depends on how far
// the worst of them is from its place.
void LEGIONGOTOORG2::March(LEGION& legion) {
    SOLDIER& leader = *legion.Leader();
    const SOLDIER_MOTION& m = leader.Motion();
    const int n = legion.GetUnitCount();
    int arrived = 0;
    float farthest = 0.0f;
    for (SOLDIER* s : legion.Members()) {
        if (s == &leader)
            continue;
        VECTOR3 place = FormationPlace(s->indexInLegion, n, m.position, m.forward);
        place.x += m.velocity.x * 0.2f, place.y += m.velocity.y * 0.2f;
        if (s->SteerTo(place.x, place.y, leader.GetRadius() * 0.5f, m.speed, 1.0f))
            ++arrived;
        const float dx = s->GetPosition().x - place.x, dy = s->GetPosition().y - place.y;
        farthest = std::max(farthest, dx * dx + dy * dy);
    }
    // The farthest distance is squared. At 10 m the limit is 0.95 - 0.35 = 0.60; at 15 m it would
    // be 0.16, under 0.25, so it becomes 0 and the leader waits for the stragglers.
    float limit = 0.95f - 0.0035f * farthest;
    if (limit < 0.25f)
        limit = 0.0f;
    if (leader.SteerTo(goalX_, goalY_, goalRadius_, 0.0f, limit))
        ++arrived;
    // The march ends when the leader and all followers count as arrived in the same update. The
    // pop has to stay the last statement, here and in Update.
    if (arrived == n)
        legion.PopTask();  // this task is gone now
}

void LEGIONGOTOORG2::Update(LEGION* legion) {
    if (legion->Leader() == nullptr)
        return;
    const float n = static_cast<float>(legion->GetUnitCount());
    const float r = legion->Radius();
    if (!inFormation_) {
        // Two thresholds keep the legion from switching back and forth: with 10 members it breaks
        // formation above a radius of 37 and marches again below 30.
        if (r < 0.2f * n + 28.0f) {
            inFormation_ = true;
        } else {
            Regroup(*legion);
            return;
        }
    } else if (r > 0.2f * n + 35.0f) {
        inFormation_ = false;
        return;
    }
    March(*legion);
}

// ---- the legion's area attack ----

int SearchPostCount(int count) {
    // Rounds up, so 4 members share one post and 5 need two; 0 gives 0, which SearchPost raises to
    // 1 before dividing.
    return (count + 3) / 4;
}

VECTOR3 SearchPost(int index, int count, const VECTOR3& centre, float radius, float baseAngle) {
    const int posts = std::max(1, SearchPostCount(count));
    // The whole-number division puts four neighbours on one post: of 8 members, 0 to 3 search from
    // the base angle and 4 to 7 from the opposite side.
    const float a = static_cast<float>(index / 4) * kTwoPi / static_cast<float>(posts) + baseAngle;
    return VECTOR3{centre.x + 0.75f * radius * std::cos(a), centre.y + 0.75f * radius * std::sin(a),
                   centre.z};
}

VECTOR3 MemberPost(int index, int count, const VECTOR3& centre, float radius, float baseAngle) {
    // Each member gets its own angle: of 8 members, number 2 stands a quarter turn from the base
    // angle. The max avoids dividing by zero.
    const float a = static_cast<float>(index) * kTwoPi / static_cast<float>(std::max(1, count)) + baseAngle;
    return VECTOR3{centre.x + 0.75f * radius * std::cos(a), centre.y + 0.75f * radius * std::sin(a),
                   centre.z};
}

LEGIONATTACKAREA::LEGIONATTACKAREA(TASKFACTORYI& factory, const UNITI& scene) : TASK<LEGION>(factory) {
    centre_ = scene.GetPosition();
    radius_ = scene.GetRadius() + 25.0f;
}

void LEGIONATTACKAREA::Start(LEGION* legion) {
    for (SOLDIER* s : std::vector<SOLDIER*>(legion->Members())) s->PushTaskOfKind(kTaskKindNone, nullptr);
    const VECTOR3 c = legion->Centre();
    const float r = legion->Radius();
    const float dx = c.x - centre_.x, dy = c.y - centre_.y;
    // Compares squared distances. With radius_ 50 and a legion radius of 10 the left side is 22500
    // + 400 + 15000 = 37900, so a legion more than about 195 m away first marches closer.
    if ((radius_ + 100.0f) * (radius_ + 100.0f) + 4.0f * r * r + 15000.0f < dx * dx + dy * dy) {
        DUMMYUNIT marker;
        marker.position = VECTOR3{centre_.x, centre_.y, 0.0f};
        marker.radius = radius_ + 50.0f;
        LegionGoToFactory().PushTask(legion, &marker);
        return;
    }
    if (SOLDIER* leader = legion->Leader()) {
        const VECTOR3 p = leader->GetPosition();
        // The base angle is the leader's bearing from the centre, so the posts of member 0 lie on
        // the side where the leader stands.
        baseAngle_ = std::atan2(p.y - centre_.y, p.x - centre_.x);
    }
    cursor_ = 0;
    watched_ = legion;
    legion->AddLeaveWatcher(this);
}

void LEGIONATTACKAREA::Finish(LEGION* legion) {
    // Uses the legion stored by Start, not the argument, since that is where the watcher was
    // added. It is null when Start chose to march instead.
    if (watched_ != nullptr)
        watched_->RemoveLeaveWatcher(this);
    watched_ = nullptr;
    if (legion != nullptr)
        for (SOLDIER* s : std::vector<SOLDIER*>(legion->Members())) s->PushTaskOfKind(kTaskKindNone, nullptr);
}

void LEGIONATTACKAREA::SoldierLeaving(LEGION&, SOLDIER&) {
    // The cursor indexes the member list, which is about to change, so the round starts again.
    cursor_ = 0;
}

void LEGIONATTACKAREA::Handle(LEGION& legion, SOLDIER& member) {
    const int n = legion.GetUnitCount();
    const int i = member.indexInLegion;
    const VECTOR3 search = SearchPost(i, n, centre_, radius_, baseAngle_);
    const VECTOR3 low{centre_.x - radius_, centre_.y - radius_, 0.0f};
    const VECTOR3 high{centre_.x + radius_, centre_.y + radius_, 0.0f};
    // The search starts from the member's search post rather than from where it stands, and is
    // held to the square round the area.
    GUNTARGET* found = FindGroundTarget(member.GetEnemyMask(), member.Gun().Params().penetration, search, low,
                                        high, member.GetGunTarget());
    // Zero means that the attack was accepted; otherwise the member goes on towards its post.
    if (found != nullptr && found->AsUnit() != nullptr &&
        SoldierAttackFactory().PushTask(&member, found->AsUnit()) == 0)
        return;
    const VECTOR3 post = MemberPost(i, n, centre_, radius_, baseAngle_);
    const VECTOR3 p = member.GetPosition();
    const float distance = FlatDistance(p, post);
    // Long ways are walked in legs of 50 m, with a new target search between them: 120 m leaves
    // 70, then 20, where the member stays. The test also keeps the division from meeting a zero
    // distance.
    if (distance > 50.0f) {
        DUMMYUNIT marker;
        marker.position =
            VECTOR3{p.x + (post.x - p.x) / distance * 50.0f, p.y + (post.y - p.y) / distance * 50.0f, 0.0f};
        SoldierGoToFactory().PushTask(&member, &marker);
    }
    member.SetThrottle(0.0f);
    member.SetSteering(0.0f);
}

void LEGIONATTACKAREA::Update(LEGION* legion) {
    const std::vector<SOLDIER*>& members = legion->Members();
    if (members.empty())
        return;
    if (cursor_ >= static_cast<int>(members.size()))
        cursor_ = 0;
    SOLDIER* member = members[static_cast<std::size_t>(cursor_)];
    // One member is handled per update. The cursor moves on before Handle, so a reset by
    // SoldierLeaving during that call is not overwritten.
    ++cursor_;
    // Members that are still walking or attacking are left to finish.
    if (member->TopTask() == &IdleTask())
        Handle(*legion, *member);
}

// ---- the soldier's attack ----

SOLDIERATTACK::SOLDIERATTACK(TASKFACTORYI& factory, GUNTARGET* target)
    : TASK<SOLDIER>(factory), target_(target) {
    GAME::RECEIVER<REMOVEGUNTGT>::UnlinkReceiver();
    GAME::RECEIVER<GUNEVENT>::UnlinkReceiver();
    // Removal of the target is listened for from the start, while gun events are joined later, in
    // state 3.
    if (target_ != nullptr)
        GAME::RECEIVER<REMOVEGUNTGT>::LinkInto(target_->Ring());
}

SOLDIERATTACK::~SOLDIERATTACK() = default;

void SOLDIERATTACK::Start(SOLDIER* s) {
    soldier_ = s;
    state_ = 0;
}

void SOLDIERATTACK::Finish(SOLDIER* s) {
    if (s != nullptr)
        s->SetThrottle(0.0f), s->SetSteering(0.0f);
    GAME::RECEIVER<GUNEVENT>::UnlinkReceiver();
}

void SOLDIERATTACK::Receive(REMOVEGUNTGT&) {
    GAME::RECEIVER<REMOVEGUNTGT>::UnlinkReceiver();
    // The pointer must not be used once the target is removed; the next Update sees null and pops
    // the task.
    target_ = nullptr;
}

void SOLDIERATTACK::Receive(GUNEVENT& event) {
    if (event.code != 4)
        return;
    // Lowers the counter unless the event's attacker is the current target; an unknown attacker
    // counts too.
    if (event.attacker == nullptr || event.attacker->GetGunTarget() != target_)
        --hits_;
}

void SOLDIERATTACK::Update(SOLDIER* s) {
    if (target_ == nullptr) {
        s->PopTask();  // this task is gone now
        return;
    }
    const VECTOR3 t = target_->GetPosition();
    const VECTOR3 p = s->GetPosition();
    const float dx = t.x - p.x, dy = t.y - p.y, dz = t.z - p.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The gap is measured to the edge of the target's radius, not to its centre.
    const float g = length - target_->GetRadius();
    const VECTOR3 u = length > 0.0f ? VECTOR3{dx / length, dy / length, dz / length} : VECTOR3{0, 1, 0};
    const VECTOR3 f = s->GetDirection();
    const float cosine = f.x * u.x + f.y * u.y;
    // Positive when the target lies clockwise of the facing: looking along +y at a target on +x
    // gives 1.
    const float sine = f.y * u.x - f.x * u.y;
    float turn;
    if (cosine < 0.707f) {
        // Beyond 45 degrees the turn grows with the square of the shortfall, from 2 at the limit
        // to about 2.5 at a right angle. A target exactly behind has sine 0 and takes the positive
        // side.
        const float k = 0.707f - cosine;
        turn = sine >= 0 ? 2.0f + k * k : -2.0f - k * k;
    } else {
        turn = sine * (0.9902f + 0.2361f * sine * sine) * 2.546479f;
    }
    switch (state_) {
        // Approach: beyond 300 the soldier just closes in, from 300 to 60 it advances with the gun
        // already assigned, and at 60 or nearer it stops to turn.
        case 0:
            if (g > 300.0f) {
                s->SteerTo(t.x, t.y, 1.0f, 0.0f, 1.0f);
                break;
            }
            s->AssignTarget(target_);
            if (g > 60.0f)
                s->SteerTo(t.x, t.y, 1.0f, 0.0f, 1.0f);
            else
                state_ = 2;
            break;
        // Moving to a new position: a gap over 100 drops the move and starts the approach again.
        case 1:
            if (g > 100.0f)
                state_ = 0;
            else if (s->SteerTo(relocation_.x, relocation_.y, 1.0f, 0.0f, 1.0f))
                state_ = 2;
            break;
        case 2:
            s->SetSteering(turn * 0.5f);
            s->SetThrottle(0.0f);
            // About 18 degrees off is close enough to start firing. The counter starts afresh for
            // each firing position.
            if (cosine > 0.95f) {
                state_ = 3;
                GAME::RECEIVER<GUNEVENT>::LinkInto(s->Gun().Ring());
                hits_ = 8;
                s->AssignTarget(target_);
            }
            break;
        case 3: {
            s->SetSteering(turn * 0.25f);
            s->SetThrottle(0.0f);
            // Counting from 8, it takes nine counted events to get below zero.
            if (hits_ < 0) {
                const float r = static_cast<float>((GUN_SCATTER::Next() >> 8) & 0xF);
                // Example: a random part of 5, gap 40 and radius 2 give n = 5 + 20 + 2 + 15 = 42.
                // With the target straight along +y, the new place is 42 short of it and 23.1
                // towards -x, so the soldier shifts to its left.
                const float n = r + g * 0.5f + target_->GetRadius() + 15.0f;
                relocation_ = VECTOR3{t.x - n * (u.x + 0.55f * u.y), t.y - n * (u.y - 0.55f * u.x), 0.0f};
                // Events during the move must not count; state 2 joins the ring again.
                GAME::RECEIVER<GUNEVENT>::UnlinkReceiver();
                state_ = 1;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace AI
