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

}  // namespace D8_TESTING
