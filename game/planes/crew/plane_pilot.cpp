// The pilots of a plane, the user regulator, the plane's task stack and its
// regulation.

#include "planes/crew/plane_pilot.h"

#include <cmath>

#include "ai/framework/task.h"
#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_task.h"

namespace PLANES {

namespace {
// A commanded value within this distance of the one the plane holds counts as unchanged and is not
// applied again.
constexpr float kDifferent = 0.00001f;

bool Differs(float a, float b) {
    return std::fabs(a - b) > kDifferent;
}
}  // namespace

PLAYER_CONTROL_VALUES& PlayerControlValues() {
    static PLAYER_CONTROL_VALUES values;
    return values;
}

// Pilots are compared by address: UpdatePilot takes a plane as idle only when its pilot is this
// very object, so a second DUMMYPILOT would keep planes from ever counting as idle.
DUMMYPILOT& DummyPilot() {
    static DUMMYPILOT pilot;
    return pilot;
}

PLAYERPILOT& PlayerPilot() {
    static PLAYERPILOT pilot;
    return pilot;
}

void SetPlaneManeuver(PLANE& plane, PLNPILOT& pilot) {
    // Setting the pilot already in place is no restart: a manoeuvre under way gets neither Finish
    // nor Start.
    if (&plane.Pilot() == &pilot)
        return;
    plane.Pilot().Finish(plane);
    // The field changes between Finish and Start, so the new pilot's Start already finds itself as
    // the plane's pilot.
    plane.SetPilotField(pilot);
    pilot.Start(plane);
    // An idle plane without regulators leaves the list in PLANE::Regulate, so a new pilot would
    // not be updated without this.
    plane.Rejoin();
}

void ResetPlaneManeuver(PLANE& plane) {
    plane.ResetManeuver();
}

void PLAYERPILOT::Start(PLANE& plane) {
    plane.Rejoin();
    // From here PLANE::Regulate reaches UZERREGULATOR::Regulate through CallRegulators, which
    // comes back to ApplyControls with the player's values.
    plane.AttachRegulator(regulator_);
}

void PLAYERPILOT::ApplyControls(PLANE& plane, const PLN_CONTROLS& controls) {
    // A task of the computer (a wingman, the autopilot) flies the plane;
    // the user task hands it back to the player.
    const int task = plane.TopTaskKind();
    if (task != AI::kTaskKindNone && task != AI::kTaskKindUzer)
        return;
    const int input = controls.input ? 1 : 0;
    // In this state a yaw change of up to 0.001 is ignored: 0.0005 would pass Differs, yet the
    // plane keeps its present yaw input.
    const bool yawHeld = plane.trimmers == 2 && plane.bodyVelocity.z >= 10.0f &&
                         std::fabs(controls.yaw - plane.yawInput) <= 0.001f;
    if (!yawHeld && Differs(controls.yaw, plane.yawInput))
        plane.FilterYawInput(controls.yaw, input);
    if (Differs(controls.pitch, plane.pitchInput))
        plane.FilterPitchInput(controls.pitch, input);
    if (Differs(controls.roll, plane.rollInput))
        plane.FilterRollInput(controls.roll, input);
    if (!PlayerControlValues().throttleLock && Differs(controls.throttle, plane.throttleCommand))
        plane.SetThrottle(controls.throttle, 0);
    if (Differs(controls.lever, plane.Lever()))
        plane.SetLeverPosition(controls.lever);
}

void UZERREGULATOR::Regulate(PLANE& plane) {
    if ((plane.stateFlags & 0x5) != 0)
        return;
    PLAYER_CONTROL_VALUES& values = PlayerControlValues();
    // Without active input in mode 0 nothing is sent, so the plane keeps its last inputs and the
    // applied values stay as they were.
    if (!values.inputActive && values.controlMode == 0)
        return;
    PLN_CONTROLS controls;
    controls.input = values.inputActive;
    controls.throttle = values.throttle;
    controls.lever = values.lever;
    controls.yaw = values.yaw;
    controls.pitch = values.pitch;
    controls.roll = values.roll;
    plane.Pilot().ApplyControls(plane, controls);
    // Read back from the plane, not copied from the commands, since ApplyControls may skip or
    // filter a value, or return at once while a computer task flies.
    values.appliedRoll = plane.rollInput;
    values.appliedPitch = plane.pitchInput;
    values.appliedYaw = plane.yawInput;
}

// ---- the plane's side ----

bool PLANE::UpdatePilot() {
    // A plane outside the world runs neither task nor pilot and counts as idle, which lets
    // Regulate take it off the list.
    if (!inWorld_)
        return true;
    if (PLANE_TASK* task = TopTask()) {
        task->Update(*this);
        // Destroyed by its own task: nothing of it may be touched.
        if (AI::REGULABLE_BASE::Current() != this)
            return false;
    } else if (AI::TASKI* top = AI::UNITI::TopTask(); top != &AI::IdleTask()) {
        // The computer units' task on top of the unit's stack.
        top->Factory().UpdateTask(top, this);
        if (AI::REGULABLE_BASE::Current() != this)
            return false;
    }
    pilot_->Update(*this);
    if (AI::REGULABLE_BASE::Current() != this)
        return false;
    return TopTaskKind() == 0 && pilot_ == &DummyPilot();
}

// The current object serves as a sign of life: UpdatePilot and this method compare it with this
// after each call that may destroy the plane, and return without touching a member when it
// differs.
void PLANE::Regulate() {
    SetCurrent(this);
    const bool idle = UpdatePilot();
    if (Current() != this)
        return;
    CallRegulators();
    // Both conditions are needed: an attached regulator keeps even an idle plane in the list.
    if (!HasRegulators() && idle)
        LeaveList();
    SetCurrent(nullptr);
}

void PLANE::SetPilot(PLNPILOT& pilot) {
    SetPlaneManeuver(*this, pilot);
}

void PLANE::ResetManeuver() {
    SetPlaneManeuver(*this, DummyPilot());
}

void PLANE::PushTask(PLANE_TASK& task) {
    // The stack holds bare pointers and popping deletes nothing, so the task must outlive its
    // place here.
    tasks_.push_back(&task);
    OnTasksChanged();
}

void PLANE::PopTask() {
    if (tasks_.empty())
        return;
    tasks_.pop_back();
    OnTasksChanged();
}

void PLANE::PopAllTasks() {
    if (tasks_.empty())
        return;
    tasks_.clear();
    OnTasksChanged();
}

// The plane's own stack hides the unit's: the unit's top task counts only while tasks_ is empty.
int PLANE::TopTaskKind() const {
    return TopTask() != nullptr ? TopTask()->Kind() : AI::UNITI::TopTask()->Kind();
}

const char* PLANE::TopTaskName() const {
    return TopTask() != nullptr ? TopTask()->Name() : AI::UNITI::TopTask()->GetName();
}

// The plane's task, the unit's task and the pilot must all agree; a single refusal is enough.
bool PLANE::CanInterruptTask() const {
    if (TopTask() != nullptr && !TopTask()->IsInterruptible())
        return false;
    if (!AI::UNITI::TopTask()->IsInterruptible())
        return false;
    return pilot_->IsInterruptible();
}

AI::UNITI* PLANE::GetGroup() const {
    return PLNGROUP::GroupOf(*this);
}

AI::UNITI* PLANE::GetNextMember() const {
    const PLNGROUP* group = PLNGROUP::GroupOf(*this);
    if (group == nullptr)
        return nullptr;
    const auto& members = group->Members();
    // Written as i + 1 < size because size() - 1 would wrap round for an empty group. The last
    // member has no next and gets null.
    for (std::size_t i = 0; i + 1 < members.size(); ++i)
        if (members[i] == this)
            return members[i + 1];
    return nullptr;
}

AI::UNITI* PLANE::GetPrevMember() const {
    const PLNGROUP* group = PLNGROUP::GroupOf(*this);
    if (group == nullptr)
        return nullptr;
    const auto& members = group->Members();
    for (std::size_t i = 1; i < members.size(); ++i)
        if (members[i] == this)
            return members[i - 1];
    return nullptr;
}

}  // namespace PLANES
