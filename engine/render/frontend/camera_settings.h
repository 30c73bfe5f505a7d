#pragma once

// The global camera settings: while the switch is on they replace near, far
// and field of view of every camera without its own settings (scene/camera.h),
// and the particle budget scales its kill distance by the field of view. The
// game registers cm_fov, env_mindist and env_maxdist over these values.

struct CAMERA_SETTINGS {
    int globalSwitch = 1;
    float fieldOfView = 45.0f;    // degrees, cm_fov
    float minDistance = 66.0f;    // env_mindist
    float maxDistance = 6666.0f;  // env_maxdist
};
CAMERA_SETTINGS& GetCameraSettings();
