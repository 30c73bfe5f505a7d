#pragma once

// What the 2D calls (draw2d.h) did since the renderer was set up: draws
// handed to the renderer, and those it drew primitives for. When the 2D
// resources are released both are reported on the console as
// "2d: <draws> draws, <drawn> drawn by the renderer" (when there were any).

namespace RENDER {

struct DRAW2D_COUNTS {
    int draws = 0;
    int drawn = 0;
};
const DRAW2D_COUNTS& Get2DCounts();

}  // namespace RENDER
