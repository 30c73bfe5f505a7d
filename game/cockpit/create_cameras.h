#pragma once

// The three cameras of the view: "VIEW_CAMERA" (near 1, far 4000, the
// narrow or wide scale, aspect from the viewport), "MAP_CAMERA" (scale
// 1 / tan(pi/8), near 100, far 50000) and "BOMBARDIR_CAMERA" (scale
// 1 / tan(bomb-sight angle), near 1, far 4000), each with its camera
// controller, handed to the world as its cameras 0, 1 and 2; camera 0 selected.

namespace TERRAIN_WORLD {
class TRN_WORLD;
}

namespace COCKPIT {

void CreateCameras(TERRAIN_WORLD::TRN_WORLD& world);

}  // namespace COCKPIT
