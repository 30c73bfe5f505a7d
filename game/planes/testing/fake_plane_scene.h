#pragma once

// Test support: the plane scene's answers as fields a test sets.

#include "planes/core/plane_scene.h"

namespace GAME_TESTING {

struct FAKE_PLANE_SCENE : PLANE_SCENE {
    bool armingPreview = false;
    bool worldLoaded = true;
    int planeDetail = 3;
    bool manualGunners = false;

    bool ArmingPreviewShown() override { return armingPreview; }
    bool WorldLoaded() override { return worldLoaded; }
    int PlaneDetail() override { return planeDetail; }
    bool ManualGunners() override { return manualGunners; }
};

}  // namespace GAME_TESTING
