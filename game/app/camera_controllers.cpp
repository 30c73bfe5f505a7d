/*
 * Drives three cameras through one shared path: Process calls the class's UpdateCamera, which runs
 * the matching function from the single CAMERA_UPDATES set. Installing a function there therefore
 * affects every controller of that kind, clones included.
 */
#include "app/camera_controllers.h"

namespace {

// An empty function is skipped, because calling an empty std::function throws.
void Run(const std::function<void(OBJECT&)>& update, OBJECT& owner) {
    if (update)
        update(owner);
}

template <class T>
OBJECT_CONTROLLER* CloneOf(const T& controller) {
    T* copy = new T(controller);
    // The copy constructor also copies the attachment state, but the new controller belongs to no
    // object yet, so it is reset.
    copy->attached = 0;
    return copy;
}

}  // namespace

int GAME_CAM_CONTROLLER::Process(OBJECT& owner) {
    UpdateCamera(owner);
    return 1;
}

OBJECT_CONTROLLER* VIEW_CAMERA_CONTROLLER::Clone() const {
    return CloneOf(*this);
}

const CORE::STRING& VIEW_CAMERA_CONTROLLER::GetTypeName() const {
    static const CORE::STRING name("VIEW_CAMERA");
    return name;
}

void VIEW_CAMERA_CONTROLLER::UpdateCamera(OBJECT& owner) {
    Run(CameraUpdates().view, owner);
}

OBJECT_CONTROLLER* MAP_CAMERA_CONTROLLER::Clone() const {
    return CloneOf(*this);
}

const CORE::STRING& MAP_CAMERA_CONTROLLER::GetTypeName() const {
    static const CORE::STRING name("MAP_CAMERA");
    return name;
}

void MAP_CAMERA_CONTROLLER::UpdateCamera(OBJECT& owner) {
    Run(CameraUpdates().map, owner);
}

OBJECT_CONTROLLER* BOMBARDIR_CAMERA_CONTROLLER::Clone() const {
    return CloneOf(*this);
}

const CORE::STRING& BOMBARDIR_CAMERA_CONTROLLER::GetTypeName() const {
    static const CORE::STRING name("BOMBARDIR_CAMERA");
    return name;
}

void BOMBARDIR_CAMERA_CONTROLLER::UpdateCamera(OBJECT& owner) {
    Run(CameraUpdates().bombSight, owner);
}

// Built on first call, so its readiness does not depend on static initialisation order.
CAMERA_UPDATES& CameraUpdates() {
    static CAMERA_UPDATES updates;
    return updates;
}
