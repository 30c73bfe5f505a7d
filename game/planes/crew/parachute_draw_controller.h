#pragma once

// PARA_DRAW_CNTRL ("C_PARA_DRAW"): the controller on a parachutist's model.
// It switches between the hanging figure with its canopy (the objects named
// "Up") and the figure on the ground ("Down") by the parachutist's state,
// and runs their keyed animations: the canopy unfolds over the 150 steps
// after opening, the landing pose plays over the 150 steps after touchdown.
// Torn cargo (state 7) keeps what it showed.

#include "core/containers/array.h"
#include "core/runtime/controller.h"

class OBJECT_ANIMATION;

namespace PLANES {

class PARACHUTER;

class PARA_DRAW_CNTRL : public OBJECTCONTROLLERQ<PARA_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "PARA_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_PARA_DRAW";
    static constexpr int kPoseSteps = 150;

    // The shadow model (may be null) gives its own "Up" and "Down" objects.
    explicit PARA_DRAW_CNTRL(const PARACHUTER* owner, OBJECT* shadow = nullptr)
        : owner_(owner), shadow_(shadow) {}
    // A clone starts with empty sets.
    PARA_DRAW_CNTRL(const PARA_DRAW_CNTRL& other)
        : OBJECTCONTROLLERQ<PARA_DRAW_CNTRL>(other), owner_(other.owner_), shadow_(other.shadow_) {}

    void Attach(OBJECT& model) override;
    int Process(OBJECT& model) override;

    int ShownState() const { return shown_; }
    int UpObjects() const { return up_.Count(); }
    int DownObjects() const { return down_.Count(); }

private:
    void Collect(OBJECT& root);
    void Show(CORE::ARRAY<OBJECT*>& objects, bool shown);
    static void Pose(CORE::ARRAY<OBJECT_ANIMATION*>& animations, double fraction);

    const PARACHUTER* owner_;
    OBJECT* shadow_;
    CORE::ARRAY<OBJECT*> up_, down_;
    CORE::ARRAY<OBJECT_ANIMATION*> upAnimations_, downAnimations_;
    int shown_ = -1;
};

}  // namespace PLANES
