/*
 * Runs a tank group's defence of a scene as a task. Start idles the tanks, then ends the task,
 * sends the group closer or lays the ring. Each Update handles one tank and moves on to the next
 * member, so a full round takes several calls. The ring's mask remembers which tanks still need an
 * order to their place. Removal of the scene or of a tank arrives through callbacks between
 * updates, which is why scene_ and current_ are tested or refreshed there.
 */
#include "ai/ground/tank_strategy_defence.h"

#include <cmath>
#include <cstring>

namespace AI {

namespace {

constexpr float kLookAhead = 10.0f;
constexpr float kTankPlaceValue = 15.0f;

float Distance(VECTOR3 a, VECTOR3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

TANKSTRATEGYDEFENCE::TANKSTRATEGYDEFENCE(TANK_DEFENCE_TASKS& tasks, UNITI& scene)
    : tasks_(tasks), scene_(&scene) {
    // The watch lets OnGunTargetRemoved clear scene_ when the scene goes, so the pointer is not
    // used afterwards.
    scene.AddRemovalWatcher(*this);
}

TANKSTRATEGYDEFENCE::~TANKSTRATEGYDEFENCE() {
    // Both links hold a reference to this task and have to be undone before it dies.
    if (tankLeftLinked_ && group_ != nullptr)
        tasks_.UnlinkTankLeft(*group_, *this);
    if (scene_ != nullptr)
        scene_->RemoveRemovalWatcher(*this);
}

RING_POINT TANKSTRATEGYDEFENCE::SceneCentre() const {
    const VECTOR3 p = scene_->GetPosition();
    return {p.x, p.y};
}

void TANKSTRATEGYDEFENCE::EndTask(UNITI& group) {
    tasks_.PopTask(group);
}

void TANKSTRATEGYDEFENCE::Start(UNITI& group) {
    group_ = &group;
    // Also drops a tank-left link from an earlier run, so LayRing can link afresh.
    Suspend(group);
    if (scene_ == nullptr || tasks_.IsEnemyOf(group, *scene_)) {
        EndTask(group);
        return;
    }
    UNITI* first = tasks_.Member(group, 0);
    const float size = tasks_.Size(*scene_);
    if (first != nullptr &&
        DefenceNeedsApproach(Distance(first->GetPosition(), scene_->GetPosition()), size)) {
        const DUMMYUNIT_PLACE place{scene_->GetPosition(), scene_->GetDirection(), size};
        if (!tasks_.GiveGroupGoTo(group, place))
            EndTask(group);
        return;
    }
    LayRing(group);
}

void TANKSTRATEGYDEFENCE::LayRing(UNITI& group) {
    if (!LayDefenceRing(ring_, tasks_.MemberCount(group), tasks_.RandomDraw())) {
        EndTask(group);
        return;
    }
    // The flag keeps link and unlink paired when the ring is laid more than once.
    if (!tankLeftLinked_) {
        tasks_.LinkTankLeft(group, *this);
        tankLeftLinked_ = true;
    }
    // Makes the next Update begin again at member 0.
    current_ = nullptr;
}

void TANKSTRATEGYDEFENCE::Suspend(UNITI& group) {
    const int count = tasks_.MemberCount(group);
    for (int i = 0; i < count; ++i)
        if (UNITI* tank = tasks_.Member(group, i))
            tasks_.PushTaskOfKind(*tank, kTaskIdle, nullptr);
    if (tankLeftLinked_) {
        tasks_.UnlinkTankLeft(group, *this);
        tankLeftLinked_ = false;
    }
}

void TANKSTRATEGYDEFENCE::Finish(UNITI& group) {
    Suspend(group);
    if (scene_ == nullptr)
        return;
    if (tasks_.IsEnemyOf(group, *scene_))
        tasks_.GiveGroupAttack(group, *scene_);
    // With scene_ cleared here, the destructor does not take the watcher off a second time.
    scene_->RemoveRemovalWatcher(*this);
    scene_ = nullptr;
}

void TANKSTRATEGYDEFENCE::Update(UNITI& group) {
    group_ = &group;
    if (scene_ == nullptr) {
        EndTask(group);
        return;
    }
    if (tasks_.IsEnemyOf(group, *scene_)) {
        EndTask(group);
        tasks_.GiveGroupAttack(group, *scene_);
        return;
    }
    // Reached after a new layout and after the last member; this call only picks the first tank,
    // and the next one steps it.
    if (current_ == nullptr) {
        current_ = tasks_.Member(group, 0);
        index_ = 0;
        return;
    }
    StepCurrentTank();
    Advance(group);
}

// A drive with more than idle tasks beneath it is only checked for blocked ground ahead. A drive
// over idle tasks alone, or an idle tank, gets the ring step. Tanks with other top tasks, such as
// an attack, are left to finish.
void TANKSTRATEGYDEFENCE::StepCurrentTank() {
    UNITI& tank = *current_;
    const int kind = tasks_.TopTaskKind(tank);
    if (kind == kTaskGoTo && !tasks_.OnlyIdleBelowTop(tank))
        CheckPathAhead(tank);
    else if (kind == kTaskGoTo || kind == kTaskIdle)
        RingStep(tank);
}

void TANKSTRATEGYDEFENCE::CheckPathAhead(UNITI& tank) {
    VECTOR3 target;
    if (!tasks_.GoToTarget(tank, target))
        return;
    const VECTOR3 at = tank.GetPosition();
    const RING_POINT d = Normalised({target.x - at.x, target.y - at.y});
    // Looks 10 ahead on the straight line to the goal; a blocking surface there cancels the drive.
    const int surface = tasks_.SurfaceTypeAt(at.x + d.x * kLookAhead, at.y + d.y * kLookAhead);
    if (surface == 1 || surface == 6)
        tasks_.PopTask(tank);
}

void TANKSTRATEGYDEFENCE::RingStep(UNITI& tank) {
    const RING_POINT centre = SceneCentre();
    const float size = tasks_.Size(*scene_);
    const RING_POINT place = RingPlace(ring_, centre, size, index_);
    // The mask has 32 bits, so tanks 0 and 32 share one.
    const std::uint32_t bit = 1u << (static_cast<unsigned>(index_) % 32u);
    if (UNITI* target = tasks_.FindGroundTarget(tasks_.GunOwnerSide(tank), scene_->GetPosition(),
                                                RingSearchReach(size), place)) {
        tasks_.PushTaskOfKind(tank, kTaskIdle, nullptr);
        tasks_.PushTaskOfKind(tank, kTaskAttack, target);
        // Marks the tank as drawn away, so it is sent back to its place once no target is found.
        ring_.engagedMask |= bit;
        return;
    }
    // A clear bit means the order to the place was already given; repeating it each round would
    // restart the drive.
    if ((ring_.engagedMask & bit) == 0)
        return;
    ring_.engagedMask &= ~bit;
    tasks_.PushTaskOfKind(tank, kTaskIdle, nullptr);
    const RING_POINT d =
        RingDestination(place, centre, [this](float x, float y) { return tasks_.SurfaceTypeAt(x, y); });
    tasks_.GiveTankGoTo(tank, DUMMYUNIT_PLACE{VECTOR3{d.x, d.y, 0.0f}, VECTOR3{0, 1, 0}, kTankPlaceValue});
}

void TANKSTRATEGYDEFENCE::Advance(UNITI& group) {
    ++index_;
    current_ = tasks_.Member(group, index_);
}

// The group has dropped the tank when it tells: the member that took its
// place becomes current.
void TANKSTRATEGYDEFENCE::OnTankLeft(UNITI& group, UNITI& tank) {
    if (&tank == current_)
        current_ = tasks_.Member(group, index_);
    // The new layout below sets the whole mask again, so the remaining tanks are sent to new
    // places: going from 4 tanks to 3 widens the step from 90 to 120 degrees.
    tasks_.PushTaskOfKind(tank, kTaskIdle, nullptr);
    // The last tank gone ends the defence rather than a ring of 0 places.
    if (!LayDefenceRing(ring_, tasks_.MemberCount(group), tasks_.RandomDraw()))
        EndTask(group);
}

void TANKSTRATEGYDEFENCE::OnGunTargetRemoved(UNITI& unit) {
    // Only clears the pointer; the next Update sees it and ends the task.
    if (&unit == scene_)
        scene_ = nullptr;
}

// Returns 0 for a tank group with a scene as target, else 2; a null target is refused too.
int TANKSTRATEGYDEFENCEFACTORY::Refuse(const UNITI& unit, const UNITI* target) {
    const bool tankGroup = std::strcmp(unit.GetClassName(), "TANKGROUP") == 0;
    const bool scene = target != nullptr && std::strcmp(target->GetClassName(), "SCENE") == 0;
    return tankGroup && scene ? 0 : 2;
}

TANKSTRATEGYDEFENCE* TANKSTRATEGYDEFENCEFACTORY::CreateTask(UNITI& unit, UNITI* target) {
    // This check also guarantees that target is not null where it is dereferenced below.
    if (Refuse(unit, target) != 0)
        return nullptr;
    return new TANKSTRATEGYDEFENCE(tasks_, *target);
}

void TANKSTRATEGYDEFENCEFACTORY::DeleteTask(TANKSTRATEGYDEFENCE* task) {
    // The destructor takes off the links that are still in place.
    delete task;
}

}  // namespace AI
