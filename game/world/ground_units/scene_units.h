#pragma once

// What the world's scenes are to the computer units: each scene is a unit
// of the units' tree from its making to its deletion, so that scripts and
// messages hold it by handle. The units above this module install
// SCENE_UNITS; without them a scene has handle 0.

#include <cstdint>

namespace TERRAIN_WORLD {
class TRN_SCENE;
}

struct SCENE_UNITS {
    static constexpr const char* kInterfaceName = "SCENE_UNITS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SCENE_UNITS();

    // The new scene's unit handle; 0 when none could be made.
    virtual std::uint32_t SceneMade(TERRAIN_WORLD::TRN_SCENE& scene) = 0;
    // The scene of the handle is being deleted; a stale handle changes nothing.
    virtual void SceneGone(std::uint32_t handle) = 0;
};

// The installed scene units, null when none.
SCENE_UNITS* SceneUnits();
