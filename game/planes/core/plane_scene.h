#pragma once

// What a plane asks of the screens, the world and the options when it is
// built: whether the arming screen's 3D preview is shown (its plane keeps
// full detail and casts no shadow), whether a world is loaded, and the
// plane-detail option (shadows above 1), and whether the player works his
// bomber's gunners himself (the gunner clutch). The shell installs its answers;
// tests install testing/fake_plane_scene.h.

struct PLANE_SCENE {
    static constexpr const char* kInterfaceName = "PLANE_SCENE";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_SCENE();

    virtual bool ArmingPreviewShown() = 0;
    virtual bool WorldLoaded() = 0;
    virtual int PlaneDetail() = 0;
    virtual bool ManualGunners() { return false; }
};

namespace PLANES {

// 1 while the arming screen is open (its 3D view shows the planes it
// builds); the arming screen sets it, the program's PLANE_SCENE answers
// ArmingPreviewShown from it.
int& ArmingScreenShown();

}  // namespace PLANES
