#pragma once

// The front-end's 2D drawing: every screen-space quad and vertex list of the
// game goes through one geometric with a 3072-vertex buffer, the "UNIVERSAL"
// shader and two one-stage passes (plain and textured). Coordinates are
// normalised screen coordinates (-1..1, y upwards); colours are ARGB words,
// swapped to the device's order when copied into the buffer. Nothing is
// allocated per draw.
//
// The resources are made when a renderer is set up and released at shut-down.
//
//     const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
//     RENDER::DrawQuad2D(-1, 1, 0, 0, animation, 0xFFFFFFFF, uv[0], uv[1], uv[2], uv[3],
//                        0, 0.0f, 0, 0, 5, 6, 5);

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/frgb.h"
#include "render/device/render_interface.h"

class TEXTURE_ANIMATION;

namespace RENDER {

// Vertices the 2D buffer holds.
inline constexpr int k2DBufferVertices = 3072;

// Makes the geometric with its buffer, the shader and the passes; empties the
// logo holder.
void Create2DResources();
// Releases them.
void Release2DResources();

// The quad with corners (x1, y1) and (x2, y2) at depth z in one colour;
// uv0..uv3 are the texture coordinates of (x1, y1), (x2, y1), (x1, y2),
// (x2, y2). Null animation: untextured. The remaining arguments are Draw2D's.
void DrawQuad2D(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* animation, std::uint32_t color,
                const float* uv0, const float* uv1, const float* uv2, const float* uv3, int wrap, float z,
                int depthTest, int depthWrite, int sourceBlend, int destBlend, int filter);
// A triangle list. More vertices than the buffer holds are drawn in
// successive full buffers of whole triangles.
void DrawVertices2D(TEXTURE_ANIMATION* animation, const CORE::ARRAY<VERTEX2D>& vertices, int wrap,
                    int depthTest, int depthWrite, int sourceBlend, int destBlend, int filter);
// Lines: a line strip when lineStrip is not 0, else a line list; the buffer
// goes back to triangle lists afterwards. Fog stays as it is. Long lists are
// drawn in successive buffers (whole segments; a strip repeats its joint).
void DrawVertices2DEx(int lineStrip, TEXTURE_ANIMATION* animation, const CORE::ARRAY<VERTEX2D>& vertices,
                      int wrap, int depthTest, int depthWrite, int sourceBlend, int destBlend, int filter);
// Draws the filled buffer: fog off for the draw when disableFog is set;
// depth compare 4 with the depth test, 8 without; no culling, no lighting;
// texture addressing wraps when wrap is not 0, else clamps.
void Draw2D(int disableFog, TEXTURE_ANIMATION* animation, int wrap, int depthTest, int depthWrite,
            int sourceBlend, int destBlend, int filter);

// The logo the front-end draws at the end of each frame (owned; null: none).
TEXTURE_ANIMATION*& GetLogoAnimation();

// How the logo is drawn: opacity, colour (0..1 each) and the top-left corner
// in screen units; the logo reaches to the bottom-right corner (1, -1). The
// logo_* console items edit these.
struct LOGO_SETTINGS {
    float alpha = 1.0f;
    FRGB rgb{1.0f, 1.0f, 1.0f};
    float x = 0.75f;
    float y = 0.7f;
};
LOGO_SETTINGS& GetLogoSettings();

// Draws the logo when one is set: blended by its alpha over everything,
// without depth test or depth write (EndScene calls it).
void DrawLogo();

}  // namespace RENDER
