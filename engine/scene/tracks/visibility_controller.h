#pragma once

// VISIBILITY_CONTROLLER ("C_VISIBILITY6" records): shows and hides the
// owner's render object from a visibility key track. An object animation of
// the same object takes the track over on its first frame.

#include <memory>

#include "core/runtime/controller.h"
#include "scene/objects/render_object.h"
#include "scene/tracks/animation_controller.h"
#include "scene/tracks/object_animation_control.h"

class VISIBILITY_CONTROLLER : public INTERSECT_VARIABLE_CONTROLLER,
                              public OBJECTCONTROLLERQ<VISIBILITY_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VISIBILITY_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VISIBILITY6";

    using VISIBILITY = VISIBILITY_VALUE;
    class V_CONTROLLER : public ANIMATION_TRACK<V_CONTROLLER, VISIBILITY> {
    public:
        static constexpr const char kTypeName[] = "VISIBILITY_CONTROLLER::V_CONTROLLER";
    };

    VISIBILITY_CONTROLLER() = default;
    VISIBILITY_CONTROLLER(const VISIBILITY_CONTROLLER& other);

    int Process(OBJECT& owner) override;
    // A one-key track is applied at once and the controller removed.
    void Attach(OBJECT& owner) override;

    std::unique_ptr<V_CONTROLLER> track;
};

// Adds (hidden) or removes (shown) the key in the hide set of the owner's
// render object.
void ApplyRenderObjectVisibility(OBJECT& owner, bool visible, HIDE_KEY key);
// Removes every node of the owner's list holding the controller (which is
// deleted).
void RemoveControllerFromOwner(OBJECT& owner, const OBJECT_CONTROLLER* controller);
