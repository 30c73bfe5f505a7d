/*
 * Keeps a parachutist's model in step with his state by hiding one set of objects, showing the
 * other and posing their animations. Attach must run first, since it fills the sets that Process
 * works on. Process then compares the owner's state with the last one shown: a change switches the
 * sets once, and an unchanged state only moves the running animation on.
 */
#include "planes/crew/parachute_draw_controller.h"

#include <algorithm>

#include "core/runtime/wakeup.h"
#include "planes/crew/parachutist.h"
#include "planes/drawing/keyed_animations.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"

namespace PLANES {

namespace {

WAKEUP<PARA_DRAW_CNTRL::TYPE_REGISTRATOR, 0> paraDrawType;

// The objects' own animations, held for the controller to pose (kept while
// they stand still).
void CollectAnimations(CORE::ARRAY<OBJECT*>& objects, CORE::ARRAY<OBJECT_ANIMATION*>& out) {
    for (OBJECT* object : objects) CollectKeyedAnimations(*object, false, out);
    // Control is taken once the whole list is gathered, so that Pose alone decides the animations'
    // time.
    TakeControl(out);
}

}  // namespace

void PARA_DRAW_CNTRL::Collect(OBJECT& root) {
    root.CollectRenderObjects("Up", up_);
    root.CollectRenderObjects("Down", down_);
}

void PARA_DRAW_CNTRL::Attach(OBJECT& model) {
    Collect(model);
    // The shadow's objects join the same sets, so that figure and shadow switch and pose together.
    // The animations are gathered from these sets, so they come last.
    if (shadow_ != nullptr)
        Collect(*shadow_);
    CollectAnimations(up_, upAnimations_);
    CollectAnimations(down_, downAnimations_);
}

void PARA_DRAW_CNTRL::Show(CORE::ARRAY<OBJECT*>& objects, bool shown) {
    for (OBJECT* object : objects) object->SetHiddenBy(!shown, this);
}

// Every animation at the fraction of its span (0 start, 1 end).
void PARA_DRAW_CNTRL::Pose(CORE::ARRAY<OBJECT_ANIMATION*>& animations, double fraction) {
    for (OBJECT_ANIMATION* animation : animations) {
        const double start = animation->GetStartTime(), end = animation->GetEndTime();
        // For a span from 2 to 6, fraction 0.5 sets the time to 4.
        animation->SetTime(start + (end - start) * fraction);
    }
}

int PARA_DRAW_CNTRL::Process(OBJECT&) {
    if (owner_ == nullptr)
        return 1;
    const int state = owner_->State();
    if (state == shown_) {
        // Held at 1 after the last pose step: 75 steps after the change give 0.5, and 400 steps
        // still give 1.
        const double fraction =
            std::min(1.0, static_cast<double>(owner_->StepCount() - owner_->StateChangeStep()) / kPoseSteps);
        if (state == PARACHUTER::kOpening)
            Pose(upAnimations_, fraction);
        else if (state == PARACHUTER::kLanded)
            Pose(downAnimations_, fraction);
        return 1;
    }
    if (state > PARACHUTER::kKilledByLanding)
        return 1;
    switch (state) {
        case PARACHUTER::kOpening:
        case PARACHUTER::kUnderCanopy:
            Show(down_, false);
            Show(up_, true);
            Pose(upAnimations_, state == PARACHUTER::kOpening ? 0.0 : 1.0);
            break;
        case PARACHUTER::kLanded:
            Show(up_, false);
            Show(down_, true);
            Pose(downAnimations_, 1.0);
            break;
        default:
            Show(up_, false);
            Show(down_, false);
            break;
    }
    // Stored only after a switch, so a state that returned early above leaves the earlier one on
    // record.
    shown_ = state;
    return 1;
}

}  // namespace PLANES
