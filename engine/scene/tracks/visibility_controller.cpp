/*
 * Drives the hide state of an object's render object from a key track. Process samples the track
 * every time and enters the controller's own address in the hide set or takes it out, so several
 * controllers can hide one object independently. A track with a single key needs no further
 * sampling, so Attach applies it once and the controller takes itself off the owner.
 */
#include "scene/tracks/visibility_controller.h"

#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"

namespace {
WAKEUP<VISIBILITY_CONTROLLER::TYPE_REGISTRATOR, 0> visibilityType;
}  // namespace

void ApplyRenderObjectVisibility(OBJECT& owner, bool visible, HIDE_KEY key) {
    if (owner.robject)
        owner.robject->SetHiddenBy(!visible, key);
}

void RemoveControllerFromOwner(OBJECT& owner, const OBJECT_CONTROLLER* controller) {
    for (CONTROLLER_LIST::NODE* node = owner.controllers.First(); node;) {
        CONTROLLER_LIST::NODE* next = node->Next();
        // The match is by address, so another controller of the same type stays in the list.
        if (node->value == controller) {
            owner.controllers.Remove(node, owner);
            return;  // the controller is gone; a list holds it once
        }
        node = next;
    }
}

VISIBILITY_CONTROLLER::VISIBILITY_CONTROLLER(const VISIBILITY_CONTROLLER& other)
    : INTERSECT_VARIABLE_CONTROLLER(other),
      OBJECTCONTROLLERQ<VISIBILITY_CONTROLLER>(other),
      track(CloneTrack(other.track.get())) {}

int VISIBILITY_CONTROLLER::Process(OBJECT& owner) {
    if (!track)
        return 0;
    // Starts as visible, so a sample that writes nothing shows the object.
    VISIBILITY value{1};
    const int running = track->Process(value);
    ApplyRenderObjectVisibility(owner, value.visible != 0, this);
    return running;
}

void VISIBILITY_CONTROLLER::Attach(OBJECT& owner) {
    if (!track || track->keys->keys.Count() != 1)
        return;
    VISIBILITY value{1};
    track->Process(value);
    ApplyRenderObjectVisibility(owner, value.visible != 0, this);
    // Must stay the last statement, since no member may be touched after it.
    RemoveControllerFromOwner(owner, this);  // deletes this
}

namespace REGISTRY {

class C_VISIBILITY_FACTORY6 : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "C_VISIBILITY6"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    int IsLegacy() const override { return 1; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        // Held by a unique_ptr until the keys are read, so an exception in ReadKeys frees the
        // half-read controller.
        auto controller = std::make_unique<VISIBILITY_CONTROLLER>();
        controller->track = std::make_unique<VISIBILITY_CONTROLLER::V_CONTROLLER>();
        controller->track->ReadKeys(*stream);
        return controller.release();
    }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::C_VISIBILITY_FACTORY6, 0> visibilityFactory6;
}  // namespace
