#pragma once

// The OpenGL renderer as the headless drawing tests find it: the renderer
// list enumerated afresh and its 800-wide 32-bit display mode.

namespace RENDER {
class D8_INTERFACE;
class INTERFACE;
}  // namespace RENDER

namespace D8_TESTING {

// The renderer on the device layer, or null when the list holds none.
RENDER::D8_INTERFACE* FindD8();

// The renderer's 800-wide 32-bit display mode, or -1.
int ModeIndex(const RENDER::INTERFACE& renderer);

// The renderer set up in that mode with the default settings, or null when
// the list holds none or it lacks the mode.
RENDER::D8_INTERFACE* SetUpRenderer();

// The renderer set up windowed with the default settings on a headless
// device of that size (benchmarks of fill rate; the display-mode list stays
// as it is), or null when no headless OpenGL 3.3 context can be made or the
// list holds no renderer. EndSizedRenderer shuts it down and gives headless
// devices their own size again.
RENDER::D8_INTERFACE* SetUpSizedRenderer(int width, int height);
void EndSizedRenderer();
// Waits until GL has drawn everything asked of it.
void FinishDrawing();

}  // namespace D8_TESTING
