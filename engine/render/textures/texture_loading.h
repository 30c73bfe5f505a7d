#pragma once

// Loading a picture of any internal texture format into a device texture:
// conversion to what the device accepts and, on request, strips: a picture
// wider than the device's largest texture is cut into strips stacked in one
// taller texture, which the caller draws side by side.
//
// What reaches TEXTURE::Load: 32-bit codes, S3TC codes and supported A8 as
// they are; 16-bit codes the device supports as 16-bit rows when laid out in
// strips, else widened to 32-bit words under their own code (the renderer
// knows that convention); unsupported 16-bit codes widened, as A8R8G8B8 or
// X8R8G8B8 in strips, else under their own code; A8 without device support
// as white with that alpha (A8R8G8B8 in strips, else under the A8 code).

#include <cstdint>

#include "bitmaps/texture_format.h"
#include "core/containers/array.h"
#include "render/device/render_interface.h"

namespace RENDER {

// The smallest power of two >= n; 1 for n <= 1.
int NextPowerOfTwo(int n);

// Each 8-bit alpha a of the rows becomes 0x00FFFFFF + (a << 24); rows
// advance by pitch bytes.
void AlphaToARGB(int width, int height, int pitch, const std::uint8_t* pixels,
                 CORE::ARRAY<std::uint32_t>& out);

// How a picture is cut: strips of stripWidth columns, stripCount of them
// stacked in a texture textureHeight rows high.
struct STRIP_LAYOUT {
    int stripWidth = 0;
    int stripCount = 0;
    int textureHeight = 0;
};
// The layout for a device whose largest texture side is maxSize. A picture
// wider than maxSize and taller than it fits no strip: raises
// BITMAPIO::UnsupportedTextureInternalFormat naming the sizes.
STRIP_LAYOUT ComputeStripLayout(int width, int height, int maxSize);

// Loads width x height pixels of the code into the texture (mip: the
// caller's mip word; pitch in bytes, 0 = the code's own row size). With
// strips set, lays the picture out in strips (ComputeStripLayout with the
// current renderer's maximum texture size) and answers the strip width and
// count in the out arguments (when not null). An unknown code raises
// BITMAPIO::UnsupportedTextureInternalFormat "texture [%s]: [%s] is
// unsupported"; bad sizes raise the same class. Nothing is loaded then.
void LoadBitmap(TEXTURE& texture, ITF code, int mip, int width, int height, int pitch, const void* pixels,
                int strips, int* stripWidth, int* stripCount);

}  // namespace RENDER
