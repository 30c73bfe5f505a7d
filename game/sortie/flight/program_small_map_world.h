#pragma once

// The program's map world with the small map's render: the map camera of
// the views looks straight down from the map height over the player's plane
// (or the free camera's point), the loaded world is rendered from it into
// the map's texture, and the camera's view-projection product projects the
// small map's scenes and markers. The map-render switch hides the clouds
// for the render, so a deck under the camera does not cover the ground,
// and keeps the sky's sun off the render, so the map's own light shows the
// ground by night as by day. The rest is the hud's program map world.

#include "hud/hosts/program_map_world.h"

namespace SORTIE {

class PROGRAM_SMALL_MAP_WORLD : public HUD::PROGRAM_MAP_WORLD {
public:
    // The height is raised by 3000 when it is not 10 above the ground there.
    void BeginMapRender(int& height) override;
    // 0: no clouds and no sky light in the world's render; 1: both again.
    void SetMapRenderSwitch(int on) override;
    // Nothing without a loaded world (the identity).
    MATRIX4 RenderWorld() override;
    void EndMapRender() override;

private:
    bool rendering_ = false;
};

}  // namespace SORTIE
