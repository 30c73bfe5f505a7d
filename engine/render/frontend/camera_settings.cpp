/*
 * Holds the one shared, writable settings object, built with its defaults on first use.
 */
#include "render/frontend/camera_settings.h"

CAMERA_SETTINGS& GetCameraSettings() {
    static CAMERA_SETTINGS settings;
    return settings;
}
