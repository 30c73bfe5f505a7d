/*
 * Builds a cube texture from six square 32-bit faces that lie one after another in a single
 * buffer. LoadCubeMap checks its input, creates the device texture and stores it in cube_ before
 * any pixels are written. Each face then gets its own mip chain in system memory, and
 * CopyCubeLevel locks and fills the texture one level at a time.
 */
#include <algorithm>
#include <cstring>

#include "bitmaps/mipmaps.h"
#include "core/base/debug_output.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_names.h"
#include "render_d8/textures/d8_texture.h"

namespace RENDER {

namespace {

// Copies a width x height 32-bit level into one level of a cube face, in one
// block when the pitch is the row size, else row by row; a level larger than
// the face's level is not copied.
void CopyCubeLevel(D8::CUBE_TEXTURE& cube, D8::CUBEMAP_FACE face, std::uint32_t level,
                   const std::uint32_t* pixels, int width, int height) {
    D8::SURFACE_DESC desc;
    if (D8::Failed(cube.GetLevelDesc(level, desc)) || desc.width < static_cast<std::uint32_t>(width) ||
        desc.height < static_cast<std::uint32_t>(height))
        return;
    D8::LOCKED_RECT locked;
    if (D8::Failed(cube.LockRect(face, level, locked, nullptr, 0)))
        return;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    auto* bits = static_cast<std::uint8_t*>(locked.bits);
    if (static_cast<std::size_t>(locked.pitch) == row)
        std::memcpy(bits, pixels, row * static_cast<std::size_t>(height));
    else
        for (int y = 0; y < height; ++y)
            std::memcpy(bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(locked.pitch),
                        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), row);
    cube.UnlockRect(face, level);
}

}  // namespace

void D8_TEXTURE::LoadCubeMap(ITF format, const void* pixels, int edge, int, int mip) {
    D8::DEVICE* device = owner_ ? owner_->GetDevice() : nullptr;
    if ((format != 0x08283848 && format != 0x18283848) || mip > 1 || !pixels || edge < 1 || !device)
        return;
    std::shared_ptr<D8::CUBE_TEXTURE> cube;
    // A level count of 0 asks Direct3D for the full chain down to 1 x 1. When creation fails,
    // cube_ keeps what it held before.
    if (D8::Failed(device->CreateCubeTexture(static_cast<std::uint32_t>(edge), 0, 0, ItfToFormat(format),
                                             D8::POOL_MANAGED, cube)) ||
        !cube) {
        CORE::DebugBreak();
        return;
    }
    cube_ = cube;
    const auto faceTexels = static_cast<std::ptrdiff_t>(edge) * edge;
    const std::uint32_t levels = cube->GetLevelCount();
    for (int face = 0; face < 6; ++face) {
        // Face 2 of a 256 x 256 map starts 2 * 65,536 = 131,072 texels into the buffer, which must
        // hold 6 * edge * edge texels.
        const auto* facePixels = static_cast<const std::uint32_t*>(pixels) + face * faceTexels;
        CORE::ARRAY<std::uint32_t> chain;
        int chainLevels = 0, width = 0, height = 0;
        if (!BuildMipChain(edge, edge, BITMAPIO::PIXEL_BUFFER(facePixels, faceTexels), chainLevels, width,
                           height, chain, 0))
            continue;
        const std::uint32_t* level = &chain[0];
        std::uint32_t target = 0;
        // A chain level larger than the face is passed over without advancing target, so the first
        // that fits becomes level 0: a chain starting at 128 for an edge of 100 would begin with
        // its 64 level.
        for (int i = 0; i < chainLevels && target < levels; ++i) {
            if (width <= edge && height <= edge)
                CopyCubeLevel(*cube, static_cast<D8::CUBEMAP_FACE>(face), target++, level, width, height);
            // Step past this level by its own size before halving.
            level += static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            width = std::max(1, width / 2);
            height = std::max(1, height / 2);
        }
    }
}

}  // namespace RENDER
