/*
 * Runs a tank's current task and turns its decisions into throttle, steering, turret turning and
 * shots. RunTankTask passes the top task to its factory, which leads to that task's Update. The
 * go-to tasks share Drive, which steers and turns the turret in one step and says when the goal is
 * reached. The attack stands and shoots until AttackMove gives it a new place, then pushes a go-to
 * above itself. Tasks with a target hold a bare pointer, so they register as removal watchers and
 * clear it when the unit goes. A task ends by popping itself, and must not be touched after that.
 */
#include "units/tanks/tank_tasks.h"

#include <cmath>

#include "ai/framework/alarm.h"
#include "ai/guns/gun_target.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace {

// The turret gun's travel direction, in its own space.
constexpr VECTOR3 kTravelAim{-0.1714226f, 0.9698f, 0.1735f};
constexpr float kAimRange = 100.0f;
constexpr std::uint32_t kBadShotTime = 5000;

// Throttle and steering keep their last values until written again, so a task that is to stand
// must clear both.
void Stop(TANK& tank) {
    tank.throttle = 0.0f;
    tank.steering = 0.0f;
}

float Distance2D(const VECTOR3& a, const VECTOR3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Pops nothing when another task lies on top, so an ending task cannot take away one pushed above
// it.
void PopIfTop(TANK& tank, const TASKI& task) {
    if (tank.TopTask() == &task)
        tank.PopTask();
}

TANK_DRIVE_VIEW ViewOf(const TANK& tank) {
    const TANK_MOTION& m = tank.Motion();
    TANK_DRIVE_VIEW view;
    view.x = m.position.x, view.y = m.position.y;
    view.forwardX = m.forward.x, view.forwardY = m.forward.y, view.upZ = m.up.z;
    view.speed = m.speed, view.turnRate = m.turnRate, view.turnStep = tank.Type().TurnStep();
    return view;
}

// A step of the scatter generator's kind: bits 8 to 11 give 0..15.
int Jitter(std::uint32_t& seed) {
    // Unsigned arithmetic wraps by definition. From the attack's first seed 0x1234 the new seed
    // ends in 0xC85D, so the first jitter is 8; each attack task starts with the same row of
    // values.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) & 15u);
}

}  // namespace

void TANKTASKGOTO::Start(TANK* tank) {
    drive_.mode = 1;
    // The clock starts here so that the first dt covers the time since the start. Resume comes
    // through here too, so time spent under another task is not given to the turret as turning
    // time.
    tick_ = ALARMSYSTEM::Tick();
    Stop(*tank);
}

void TANKTASKGOTO::Resume(TANK* tank) {
    Start(tank);
}

void TANKTASKGOTO::Finish(TANK* tank) {
    Stop(*tank);
}

bool TANKTASKGOTO::Drive(TANK& tank, float x, float y, float arriveRadius, UNITI* aim) {
    const bool arrived = DriveTo(drive_, ViewOf(tank), x, y, arriveRadius);
    tank.throttle = drive_.throttle;
    tank.steering = drive_.steering;
    // On arrival the turret is left as it is and the controls hold what DriveTo gave; the caller
    // decides whether to stop.
    if (arrived)
        return true;
    const std::uint32_t now = ALARMSYSTEM::Tick();
    const std::uint32_t dt = now - tick_;
    VECTOR3 direction = kTravelAim;
    // The distance is from the tank to the goal of the drive, not to the aim unit.
    const float e = std::hypot(x - tank.Motion().position.x, y - tank.Motion().position.y);
    if (GUNTARGET* target = aim != nullptr ? aim->GetGunTarget() : nullptr;
        target != nullptr && e < kAimRange) {
        float range = 0;
        VECTOR3 lead;
        // The range is needed by the call but not used: this step aims and does not fire.
        tank.Turret().ComputeLead(*target, lead, range);
        direction = lead;
    }
    tank.Turret().TurnTowards(direction, dt);
    tick_ += dt;
    return false;
}

void TANKTASKGOTOORG2::Update(TANK* tank) {
    if (Drive(*tank, goalX, goalY, tank->GetRadius(), nullptr))
        PopIfTop(*tank, *this);  // deletes this task
}

void TANKTASKFOLLOWPREV::Update(TANK* tank) {
    TANKGROUP* group = tank->Group();
    TANK* ahead = nullptr;
    // The search starts at 1 because the first member has nobody ahead. For it, or for a tank no
    // longer in the group, ahead stays null and the task ends.
    if (group != nullptr)
        for (std::size_t i = 1; i < group->Members().size(); ++i)
            if (group->Members()[i].get() == tank)
                ahead = group->Members()[i - 1].get();
    if (ahead == nullptr || ahead == tank) {
        PopIfTop(*tank, *this);
        return;
    }
    const VECTOR3 p = ahead->GetPosition();
    // Closer than 28 the tank does not drive and goes straight to the check of whether the one
    // ahead is done.
    if (Distance2D(tank->GetPosition(), p) >= 28.0f) {
        TANK* before = nullptr;
        for (std::size_t i = 1; i < group->Members().size(); ++i)
            if (group->Members()[i].get() == ahead)
                before = group->Members()[i - 1].get();
        // The direction points backwards along the column: from the tank two ahead to the one
        // ahead, or against the heading of the one ahead when that leads. With them at (0, 100)
        // and (0, 50) it becomes (0, -1), and the goal, 30 behind, is (0, 20).
        VECTOR3 d = before != nullptr
                        ? VECTOR3{p.x - before->GetPosition().x, p.y - before->GetPosition().y, 0}
                        : VECTOR3{-ahead->GetDirection().x, -ahead->GetDirection().y, 0};
        const float l2 = d.x * d.x + d.y * d.y;
        // Two tanks almost on one spot give no usable direction; the short vector is then left
        // unscaled, which avoids a division by nearly zero.
        if (l2 > 0.5f) {
            const float l = std::sqrt(l2);
            d = VECTOR3{d.x / l, d.y / l, 0};
        }
        if (!Drive(*tank, p.x + d.x * 30.0f, p.y + d.y * 30.0f, tank->GetRadius() + 5.0f, nullptr))
            return;
    }
    // Being in place is not enough: the follower waits until the tank ahead has no task left, so
    // the column comes to rest from the front.
    if (ahead->TopTask() != &IdleTask())
        return;
    Stop(*tank);
    PopIfTop(*tank, *this);
}

TANKTASKGOTOTARGET::TANKTASKGOTOTARGET(TASKFACTORYI& factory, float x, float y, UNITI* target)
    : TANKTASKGOTO(factory), goalX(x), goalY(y), target_(target) {
    // The watcher entry must last as long as target_ is set; whoever clears the pointer first ends
    // it, and the later steps test for null.
    if (target_ != nullptr)
        target_->AddRemovalWatcher(*this);
}

TANKTASKGOTOTARGET::~TANKTASKGOTOTARGET() {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
}

void TANKTASKGOTOTARGET::Update(TANK* tank) {
    // Drive is called even when the target is gone, but Stop then overwrites its controls and the
    // task ends short of the goal.
    if (!Drive(*tank, goalX, goalY, tank->GetRadius() + 2.0f, target_) && target_ != nullptr)
        return;
    Stop(*tank);
    PopIfTop(*tank, *this);
}

// The inherited Suspend calls this override as well, so a suspended go-to loses its target and
// ends at its next Update. Clearing the pointer also keeps the destructor from unregistering
// twice.
void TANKTASKGOTOTARGET::Finish(TANK*) {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
    target_ = nullptr;
}

void TANKTASKGOTOTARGET::OnGunTargetRemoved(UNITI&) {
    target_ = nullptr;
}

// The bearing runs from target to tank, turned by about 33 degrees. With the tank at (100, 0, 0),
// a target of radius 10 at the origin, jitter 0 and strikes -1, gap is 90 and push 95, so the
// place is (95, -62.7, 0), about 63 from the tank.
bool AttackMove(const VECTOR3& tank, const VECTOR3& target, float targetRadius, int strikes, int jitter,
                VECTOR3* place) {
    VECTOR3 d{tank.x - target.x, tank.y - target.y, tank.z - target.z};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist > 0.00001f)
        d = VECTOR3{d.x / dist, d.y / dist, d.z / dist};
    const float gap = dist - targetRadius;
    // Strikes of 0 still let the tank stand; it takes -1 to make it move at a good distance.
    if (strikes >= 0 && gap >= 25.0f && gap <= 500.0f)
        return false;
    VECTOR3 p = target;
    if (gap < 250.0f) {
        const VECTOR3 o{d.y * 0.66f + d.x, d.y - d.x * 0.66f, 2.0f * d.z};
        const float push = static_cast<float>(jitter) + gap * 0.5f + targetRadius + 40.0f;
        p = VECTOR3{p.x + push * o.x, p.y + push * o.y, p.z + push * o.z};
    }
    VECTOR3 m{p.x - tank.x, p.y - tank.y, p.z - tank.z};
    const float reach = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    // A place up to 70 away is taken whole. A farther one is cut to 65 along the straight line:
    // from the origin towards a target at (600, 0, 0) the leg ends at (65, 0, 0).
    if (reach > 70.0f) {
        m = VECTOR3{m.x / reach, m.y / reach, m.z / reach};
        p = VECTOR3{tank.x + 65.0f * m.x, tank.y + 65.0f * m.y, tank.z + 65.0f * m.z};
    }
    *place = p;
    return true;
}

TANKTASKATTACK::TANKTASKATTACK(TASKFACTORYI& factory, UNITI* target) : TASK<TANK>(factory), target_(target) {
    if (target_ != nullptr)
        target_->AddRemovalWatcher(*this);
}

TANKTASKATTACK::~TANKTASKATTACK() {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
}

void TANKTASKATTACK::Start(TANK* tank) {
    // Resume counts the start as attempt 1, so four later resumes go on with the attack and the
    // fifth ends it.
    attempts_ = 0;
    Resume(tank);
}

void TANKTASKATTACK::Resume(TANK* tank) {
    ++attempts_;
    if (attempts_ > kMostResumes || target_ == nullptr || target_->GetGunTarget() == nullptr) {
        PopIfTop(*tank, *this);
        return;
    }
    // Every new stand begins with full strikes and no bad time, whatever happened at the last
    // place.
    strikes = 3;
    badTime_ = 0;
    tick_ = ALARMSYSTEM::Tick();
}

void TANKTASKATTACK::Update(TANK* tank) {
    Stop(*tank);
    GUNTARGET* target = target_ != nullptr ? target_->GetGunTarget() : nullptr;
    if (target == nullptr) {
        PopIfTop(*tank, *this);
        return;
    }
    // The turret's own gun as this task's: turn, fire when on the target.
    const std::uint32_t now = ALARMSYSTEM::Tick();
    const std::uint32_t dt = now - tick_;
    TANKTURRET& gun = tank->Turret();
    VECTOR3 direction;
    float range = 0;
    gun.ComputeLead(*target, direction, range);
    gun.TurnTowards(direction, dt);
    // This costs a strike at each update, so four updates out of arc use up a fresh stand.
    if (!gun.IsInArcAtRange(direction, range))
        --strikes;
    // Time off the target adds up over the whole stand, and moments on target between do not reset
    // it. Each time the sum passes 5000 ticks a strike goes and the sum starts again.
    if (gun.IsOnTarget(direction, range, target->GetRadius())) {
        gun.Fire(range, dt, false);
    } else if ((badTime_ += dt) > kBadShotTime) {
        --strikes;
        badTime_ = 0;
    }
    gun.Reload(dt);
    tick_ += dt;

    VECTOR3 place;
    // Jitter is drawn at each update, standing or not, so the push of a later move depends on how
    // many updates came before.
    if (!AttackMove(tank->GetPosition(), target_->GetPosition(), target_->GetRadius(), strikes, Jitter(seed_),
                    &place))
        return;
    // A local is enough here, since CreateTask copies the place and the target pointer into the
    // new task.
    TANK_GOTO_TARGET go{place.x, place.y, target_};
    TANKTASKGOTOTARGETFACTORY::Instance().PushTask(tank, &go);
}

void TANKTASKATTACK::Finish(TANK*) {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
    target_ = nullptr;
}

void TANKTASKATTACK::OnGunTargetRemoved(UNITI&) {
    target_ = nullptr;
}

// In these factories 0 accepts and any other result refuses.
int TANKTASKGOTOFACTORY::Refuse(UNITI* unit, void* param) {
    return AsTank(unit) != nullptr && param != nullptr ? 0 : 2;
}

TASKI* TANKTASKGOTOFACTORY::CreateTask(UNITI* unit, void* param) {
    const UNITI& goal = *static_cast<UNITI*>(param);
    const VECTOR3 t = unit->GetPosition(), g = goal.GetPosition();
    const float r = unit->GetRadius() + goal.GetRadius() + 1.0f;
    // The goal lies on the line from the destination to the tank, r from the destination's centre.
    // With radii 5 and 10 and the tank 100 away, r is 16 and the tank stops near that point. The
    // early return also keeps the division below from a zero distance.
    const float d = Distance2D(t, g);
    if (d < r)
        return nullptr;
    return new TANKTASKGOTOORG2(*this, g.x + r * (t.x - g.x) / d, g.y + r * (t.y - g.y) / d);
}

TANKTASKGOTOFACTORY& TANKTASKGOTOFACTORY::Instance() {
    static TANKTASKGOTOFACTORY factory;
    return factory;
}

int TANKTASKFOLLOWPREVFACTORY::Refuse(UNITI* unit, void*) {
    return AsTank(unit) != nullptr ? 0 : 2;
}

TANKTASKFOLLOWPREVFACTORY& TANKTASKFOLLOWPREVFACTORY::Instance() {
    static TANKTASKFOLLOWPREVFACTORY factory;
    return factory;
}

int TANKTASKGOTOTARGETFACTORY::Refuse(UNITI* unit, void* param) {
    return AsTank(unit) != nullptr && param != nullptr &&
                   static_cast<TANK_GOTO_TARGET*>(param)->target != nullptr
               ? 0
               : 2;
}

TASKI* TANKTASKGOTOTARGETFACTORY::CreateTask(UNITI*, void* param) {
    const auto& go = *static_cast<TANK_GOTO_TARGET*>(param);
    return new TANKTASKGOTOTARGET(*this, go.x, go.y, go.target);
}

TANKTASKGOTOTARGETFACTORY& TANKTASKGOTOTARGETFACTORY::Instance() {
    static TANKTASKGOTOTARGETFACTORY factory;
    return factory;
}

int TANKTASKATTACKFACTORY::Refuse(UNITI* unit, void* param) {
    // The two refusals differ: 2 says the unit is no tank, 1 that the target is missing or of an
    // unsuitable kind.
    if (AsTank(unit) == nullptr)
        return 2;
    auto* target = static_cast<UNITI*>(param);
    return target != nullptr && (AsTank(target) != nullptr || target->GetAIKind() == kAiKindGround) ? 0 : 1;
}

TASKI* TANKTASKATTACKFACTORY::CreateTask(UNITI*, void* param) {
    return new TANKTASKATTACK(*this, static_cast<UNITI*>(param));
}

TANKTASKATTACKFACTORY& TANKTASKATTACKFACTORY::Instance() {
    static TANKTASKATTACKFACTORY factory;
    return factory;
}

// The idle task marks an empty stack and is not run. UpdateTask may delete top, so the pointer
// must not be used after the call.
void RunTankTask(TANK& tank) {
    TASKI* top = tank.TopTask();
    if (top != nullptr && top != &IdleTask())
        top->Factory().UpdateTask(top, &tank);
}

}  // namespace AI
