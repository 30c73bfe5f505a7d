#pragma once

// Drawing a device geometric for the shaders: its own valid buffers whole,
// or the segments of its shared buffer; the primitives drawn go to the frame
// counters (the second word always, the first only when the draw counts as
// an object).

#include <cstdint>

#include "render/device/render_interface.h"

namespace RENDER {

class D8_INTERFACE;

// A vertex program handle other than 0 is set as the vertex shader for the
// draw and taken off after it.
int RenderDVB(D8_INTERFACE& owner, BGEOMETRIC& geometric, bool countAsObject,
              std::uint32_t vertexProgram = 0);

}  // namespace RENDER
