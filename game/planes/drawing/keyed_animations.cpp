/*
 * Gathers the keyed animations of a node or a node tree into a list, then poses, runs or stops
 * that list as one. The list holds plain pointers and deletes nothing, so entries leave it through
 * ForgetAnimationsOf while their node can still be walked.
 */
#include "planes/drawing/keyed_animations.h"

#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"

namespace PLANES {

void CollectKeyedAnimations(OBJECT& node, bool deep, KEYED_ANIMATIONS& out) {
    for (OBJECT_CONTROLLER* controller : node.controllers)
        if (auto* animation = dynamic_cast<OBJECT_ANIMATION*>(controller))
            out.Add(animation);
    if (deep)
        for (OBJECT* child : node.children) CollectKeyedAnimations(*child, true, out);
}

void TakeControl(const KEYED_ANIMATIONS& animations) {
    for (OBJECT_ANIMATION* animation : animations) {
        animation->SetKeepAlive(1);
        animation->Pause();
    }
}

void PoseAnimations(const KEYED_ANIMATIONS& animations, float fraction) {
    for (OBJECT_ANIMATION* animation : animations) {
        const double start = animation->GetStartTime(), end = animation->GetEndTime();
        // A span from 2 to 6 at fraction 0.25 gives time 3.
        animation->SetTime(start + (end - start) * static_cast<double>(fraction));
    }
}

void RunAnimations(const KEYED_ANIMATIONS& animations, float rate) {
    for (OBJECT_ANIMATION* animation : animations) {
        if (rate == 0.0f)
            animation->Pause();
        else
            animation->Play(rate);
    }
}

void ForgetAnimationsOf(OBJECT& node, KEYED_ANIMATIONS& animations) {
    if (animations.IsEmpty())
        return;
    KEYED_ANIMATIONS gone;
    CollectKeyedAnimations(node, true, gone);
    for (OBJECT_ANIMATION* animation : gone) {
        // Runs from the end so that an erase moves only entries already checked, and goes on after
        // a match so that duplicates leave too.
        for (int i = animations.Count() - 1; i >= 0; --i)
            if (animations[i] == animation)
                animations.Erase(i);
    }
}

}  // namespace PLANES
