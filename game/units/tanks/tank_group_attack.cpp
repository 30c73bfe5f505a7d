/*
 * Carries out a group's attack in two stages. Start either covers itself with a march order, when
 * the target is far, or has LayRing fix the ring and the search area; Update then goes over the
 * idle tanks and gives them attack or drive orders by slot. While the march is on top, its
 * question reaches OnMessage, which clears march_ so that the resumed Start goes straight to the
 * ring.
 */
#include "units/tanks/tank_group_attack.h"

#include <cmath>

#include "ai/ground/marker_units.h"
#include "ai/guns/gun_target.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_march.h"
#include "units/tanks/tank_tasks.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace {

constexpr float kTwoPi = 6.283185307179586f;

// The test matters because PopTask would otherwise take off an order lying above the attack.
void PopIfTop(TANKGROUP& group, const TASKI& task) {
    if (group.TopTask() == &task)
        group.PopTask();
}

}  // namespace

// With count 4, a ring vector of (100, 0) and the target at (500, 500), slot 0 is (600, 500) and
// slot 1 is (500, 600). A count of zero is taken as 1 to avoid dividing by zero.
VECTOR3 AttackRingSlot(const VECTOR3& target, float ringX, float ringY, int i, int count) {
    const float angle = static_cast<float>(i) * kTwoPi / static_cast<float>(count > 0 ? count : 1);
    const float c = std::cos(angle), s = std::sin(angle);
    return VECTOR3{c * ringX - s * ringY + target.x, s * ringX + c * ringY + target.y, 0.0f};
}

TANKSTRATEGYATTACK::TANKSTRATEGYATTACK(TASKFACTORYI& factory, UNITI* target)
    : TASK<TANKGROUP>(factory), target_(target) {
    if (target_ != nullptr)
        target_->AddRemovalWatcher(*this);
}

TANKSTRATEGYATTACK::~TANKSTRATEGYATTACK() {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
}

bool TANKSTRATEGYATTACK::TargetLost(TANKGROUP& group) const {
    return target_ == nullptr || !group.IsEnemyOf(*target_);
}

void TANKSTRATEGYATTACK::Start(TANKGROUP* group) {
    if (TargetLost(*group) || group->GetUnitCount() == 0) {
        PopIfTop(*group, *this);
        // Left at once, as the pop may have deleted this task.
        return;
    }
    // The ring is built round this one reading; a target that moves later does not shift it.
    t_ = target_->GetPosition();
    const float r = target_->GetRadius() * 1.2f;
    const VECTOR3 lead = group->GetPosition();
    const float g = std::hypot(t_.x - lead.x, t_.y - lead.y);
    if (march_ && g > r + 350.0f) {
        // The group's march to the target covers the attack; asked with
        // code 5 at the end of its driven points, the attack ends it once
        // near enough, and this start lays the ring on the resumption.
        DUMMYUNIT marker;
        marker.position = VECTOR3{t_.x, t_.y, 0.0f};
        marker.direction = VECTOR3{0, 1, 0};
        marker.radius = r + 340.0f;
        // The march copies the marker's place and radius while being made, so a local marker is
        // enough. A non-zero answer means the order was refused, and the attack gives up.
        if (TANKSTRATEGYGOTOFACTORY::Instance().PushTask(group, &marker) != 0)
            PopIfTop(*group, *this);
        return;
    }
    LayRing(*group);
}

void TANKSTRATEGYATTACK::LayRing(TANKGROUP& group) {
    const float r = target_->GetRadius() * 1.2f;
    const VECTOR3 lead = group.GetPosition();
    float x = t_.x - lead.x, y = t_.y - lead.y;
    float g = std::hypot(x, y);
    // Standing almost on the target gives no usable bearing, so the group's own direction is
    // taken.
    if (g < 2.0f) {
        const VECTOR3 f = group.GetDirection();
        x = f.x, y = f.y, g = std::hypot(x, y);
    }
    if (g > 0.00001f)
        x /= g, y /= g;
    // The vector points from the leader through the target, so slot 0 lies beyond it. A target
    // radius of 50 gives r = 60: a leader at (0, 0) and a target at (0, 1000) make the ring vector
    // (0, 160), and the area reaches 570 to each side.
    ringX_ = x * (r + 100.0f);
    ringY_ = y * (r + 100.0f);
    areaMin_ = VECTOR3{t_.x - r - 510.0f, t_.y - r - 510.0f, 0.0f};
    areaMax_ = VECTOR3{t_.x + r + 510.0f, t_.y + r + 510.0f, 0.0f};
    march_ = false;
    ringLaid_ = true;
}

void TANKSTRATEGYATTACK::Update(TANKGROUP* group) {
    if (TargetLost(*group) || group->GetUnitCount() == 0) {
        PopIfTop(*group, *this);
        return;
    }
    if (!ringLaid_)
        return;  // the march above lays it on its end
    const int count = group->GetUnitCount();
    for (int i = 0; i < count; ++i) {
        TANK& tank = *group->Members()[static_cast<std::size_t>(i)];
        if (tank.TopTask() != &IdleTask() || !tank.HasHitPoints())
            continue;
        const VECTOR3 slot = AttackRingSlot(t_, ringX_, ringY_, i, count);
        GUNTARGET* found =
            FindGroundTarget(tank.GetEnemyMask(), 1e30f, slot, areaMin_, areaMax_, &tank.Target());
        UNITI* unit = found != nullptr ? found->AsUnit() : nullptr;
        if (unit != nullptr && TANKTASKATTACKFACTORY::Instance().PushTask(&tank, unit) == 0)
            return;  // one attack order a frame
        const VECTOR3 at = tank.GetPosition();
        const float distance = std::hypot(at.x - slot.x, at.y - slot.y);
        if (distance < 25.0f)
            continue;
        // At 200 from the slot d is 150, so the tank is sent 50 nearer; from 50 down the goal is
        // the slot itself.
        const float d = distance > 50.0f ? distance - 50.0f : 0.0f;
        DUMMYUNIT marker;
        marker.position =
            VECTOR3{slot.x + d * (at.x - slot.x) / distance, slot.y + d * (at.y - slot.y) / distance, 0};
        marker.radius = 5.0f;
        TANKTASKGOTOFACTORY::Instance().PushTask(&tank, &marker);
    }
}

void TANKSTRATEGYATTACK::Finish(TANKGROUP*) {
    if (target_ != nullptr)
        target_->RemoveRemovalWatcher(*this);
    // Cleared so that the destructor does not unregister a second time.
    target_ = nullptr;
}

void TANKSTRATEGYATTACK::OnMessage(int type, void* payload, UNITI* sender, UNITI*) {
    if (type != TaskCodeMessage() || payload == nullptr || target_ == nullptr || AsTank(sender) == nullptr)
        return;
    int& code = *static_cast<int*>(payload);
    if (code != 5)
        return;
    const VECTOR3 t = target_->GetPosition(), p = sender->GetPosition();
    if (std::hypot(p.x - t.x, p.y - t.y) < target_->GetRadius() * 1.2f + 800.0f) {
        // Without this the resumed Start could order another march: the answer comes within r +
        // 800, while Start marches from beyond r + 350.
        march_ = false;
        code = 0;
    }
}

// The next Update sees the null and ends the attack.
void TANKSTRATEGYATTACK::OnGunTargetRemoved(UNITI&) {
    target_ = nullptr;
}

int TANKSTRATEGYATTACKFACTORY::Refuse(UNITI* unit, void* param) {
    return AsTankGroup(unit) != nullptr && param != nullptr ? 0 : 2;
}

TASKI* TANKSTRATEGYATTACKFACTORY::CreateTask(UNITI*, void* param) {
    return new TANKSTRATEGYATTACK(*this, static_cast<UNITI*>(param));
}

TANKSTRATEGYATTACKFACTORY& TANKSTRATEGYATTACKFACTORY::Instance() {
    static TANKSTRATEGYATTACKFACTORY factory;
    return factory;
}

}  // namespace AI
