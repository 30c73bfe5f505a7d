/*
 * Turns a controller's process step into a camera update, and holds the shared CameraUpdates
 * object, made on first use.
 */
#include "world/camera_controllers.h"

int GAME_CAM_CONTROLLER::Process(OBJECT& owner) {
    UpdateCamera(owner);
    return 1;
}

CAMERA_UPDATES& CameraUpdates() {
    static CAMERA_UPDATES updates;
    return updates;
}
