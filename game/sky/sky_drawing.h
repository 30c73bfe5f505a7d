#pragma once

// The drawing the sky's camera-dependent parts share: an unlit universal
// shader drawn from both sides, and one triangle list of 2D-format vertices.

#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"

namespace SKY {

// How the shader meets the depth buffer: as the world does, or neither
// written nor tested (the parts drawn behind the whole world).
enum class SKY_DEPTH { Kept, Ignored };

// A new universal shader of the current renderer, unlit and uncut, into
// shader; answers it, or null (shader emptied) without a renderer or when
// the renderer has no universal shader.
RENDER::SHADER_UNIVERSAL* MakeUnlitShader(GCPTR<RENDER::SHADER>& shader, SKY_DEPTH depth);

// A geometry holder with one triangle-list buffer of that many 2D-format
// vertices (the buffer null when the device refuses it).
void MakeTriangleList(GCPTR<RENDER::GEOMETRIC>& geometric, GCPTR<RENDER::VERTEX_BUFFER4>& buffer,
                      int vertices);
// Copies the vertices into the buffer and sets its count; false when the
// buffer cannot be locked.
bool FillTriangleList(RENDER::VERTEX_BUFFER4& buffer, const RENDER::VERTEX2D* vertices, int count);

}  // namespace SKY
