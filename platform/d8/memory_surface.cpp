/*
 * Holds pixels in one byte array per surface and builds textures and cube maps out of such
 * surfaces. Sizes, pitch and lock addresses come from the two format helpers: a non-zero block
 * size selects the 4 x 4 block arithmetic, otherwise bytes per pixel are used. Texture and cube
 * calls check the level or face number and hand the lock down to the surface, which keeps the lock
 * state, so levels lock independently of each other. A writable lock reports to its owner when it
 * is released.
 */
#include "platform/d8/memory_surface.h"

#include <algorithm>
#include <cstring>

namespace D8 {

// Gives 0 for block-compressed and unlisted formats, so callers must handle 0 before using the
// result as a size.
int BytesPerPixel(FORMAT format) {
    switch (format) {
        case FMT_A8R8G8B8:
        case FMT_X8R8G8B8:
        case FMT_A2B10G10R10:
        case FMT_G16R16:
        case FMT_D32:
        case FMT_D24S8:
        case FMT_D24X8:
        case FMT_D24X4S4:
            return 4;
        case FMT_R8G8B8:
            return 3;
        case FMT_R5G6B5:
        case FMT_X1R5G5B5:
        case FMT_A1R5G5B5:
        case FMT_A4R4G4B4:
        case FMT_X4R4G4B4:
        case FMT_A8R3G3B2:
        case FMT_A8L8:
        case FMT_D16:
        case FMT_D16_LOCKABLE:
        case FMT_D15S1:
            return 2;
        case FMT_A8:
        case FMT_L8:
        case FMT_P8:
        case FMT_R3G3B2:
            return 1;
        default:
            return 0;
    }
}

// Non-zero only for the DXT formats, which makes the result double as the test for compression.
int BlockBytes(FORMAT format) {
    switch (format) {
        case FMT_DXT1:
            return 8;
        case FMT_DXT2:
        case FMT_DXT3:
        case FMT_DXT4:
        case FMT_DXT5:
            return 16;
        default:
            return 0;
    }
}

// Partial blocks count as whole ones: a 5 x 5 DXT1 level has (5 + 3) / 4 = 2 blocks each way, 2 *
// 2 * 8 = 32 bytes. The product is taken in 64 bits so that large sizes do not wrap.
std::int64_t LevelBytes(FORMAT format, std::uint32_t width, std::uint32_t height) {
    if (const int block = BlockBytes(format))
        return static_cast<std::int64_t>((width + 3) / 4) * ((height + 3) / 4) * block;
    // A format without a known pixel size is laid out as 4 bytes per pixel; the constructor and
    // LockRect make the same choice, and the three must agree.
    const int bytes = BytesPerPixel(format) > 0 ? BytesPerPixel(format) : 4;
    return static_cast<std::int64_t>(width) * height * bytes;
}

// Compressed levels are rows of 4 x 4 blocks: the pitch is one block row.
MEMORY_SURFACE::MEMORY_SURFACE(FORMAT format, std::uint32_t width, std::uint32_t height) {
    desc_ = {format, width, height};
    const int block = BlockBytes(format);
    const int bytes = BytesPerPixel(format) > 0 ? BytesPerPixel(format) : 4;
    pitch_ = block ? static_cast<int>((width + 3) / 4) * block : static_cast<int>(width) * bytes;
    bytes_.assign(static_cast<size_t>(LevelBytes(format, width, height)), 0);
}

// One lock at a time: a second one fails until UnlockRect. An empty rectangle inside the surface
// is accepted.
RESULT MEMORY_SURFACE::LockRect(LOCKED_RECT& locked, const RECT* rect, std::uint32_t flags) {
    if (locked_)
        return D8ERR_INVALIDCALL;
    int x = 0, y = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<int>(desc_.width) ||
            rect->bottom > static_cast<int>(desc_.height) || rect->left > rect->right ||
            rect->top > rect->bottom)
            return D8ERR_INVALIDCALL;
        x = rect->left;
        y = rect->top;
    }
    // Runs after all checks but before the lock state changes, so a refused lock never triggers
    // it, and GetLockedRect still gives the previous rectangle inside the callback.
    if (onLock)
        onLock();
    lockedRect_ =
        rect ? *rect
             : RECT{0, 0, static_cast<std::int32_t>(desc_.width), static_cast<std::int32_t>(desc_.height)};
    locked_ = true;
    writable_ = (flags & LOCK_READONLY) == 0;
    const int block = BlockBytes(desc_.format);
    const int bytes = BytesPerPixel(desc_.format) > 0 ? BytesPerPixel(desc_.format) : 4;
    locked.pitch = pitch_;
    // The pitch is that of the whole surface even for a partial lock. For DXT1 with left 6 and top
    // 9 the address is 9 / 4 = 2 block rows down and 6 / 4 = 1 block (8 bytes) in.
    locked.bits =
        block ? bytes_.data() + static_cast<size_t>(y / 4) * pitch_ + static_cast<size_t>(x / 4) * block
              : bytes_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes;
    return D8_OK;
}

RESULT MEMORY_SURFACE::UnlockRect() {
    if (!locked_)
        return D8ERR_INVALIDCALL;
    // Cleared before the callback, which therefore finds the surface unlocked; lockedRect_ keeps
    // its value, so the callback can still ask which part was handed out.
    locked_ = false;
    if (writable_ && onWritten)
        onWritten();
    return D8_OK;
}

void MEMORY_SURFACE::Fill(const RECT& rect, std::uint32_t color) {
    const int bytes = BytesPerPixel(desc_.format);
    // Clipping makes a rectangle wholly outside give empty loops instead of stray writes.
    const int x0 = std::max(rect.left, 0), y0 = std::max(rect.top, 0);
    const int x1 = std::min<int>(rect.right, static_cast<int>(desc_.width));
    const int y1 = std::min<int>(rect.bottom, static_cast<int>(desc_.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = Row(static_cast<std::uint32_t>(y)) + static_cast<size_t>(x) * bytes;
            if (bytes == 4)
                std::memcpy(p, &color, 4);
            else if (bytes == 2) {
                // The low 16 bits are stored unconverted, so the colour must already be in the
                // surface's format.
                const std::uint16_t v = static_cast<std::uint16_t>(color);
                std::memcpy(p, &v, 2);
            }
        }
}

// Halves both sides, holding each at 1, until both are 1: 8 x 2 goes through 4 x 1 and 2 x 1 to 1
// x 1, which is 4 levels.
std::uint32_t FullLevelCount(std::uint32_t width, std::uint32_t height) {
    std::uint32_t levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
        ++levels;
    }
    return levels;
}

MEMORY_TEXTURE::MEMORY_TEXTURE(FORMAT format, std::uint32_t width, std::uint32_t height,
                               std::uint32_t levels) {
    if (levels == 0)
        levels = FullLevelCount(width, height);
    for (std::uint32_t i = 0; i < levels; ++i) {
        levels_.push_back(std::make_unique<MEMORY_SURFACE>(format, width, height));
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
}

RESULT MEMORY_TEXTURE::GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const {
    if (level >= levels_.size())
        return D8ERR_INVALIDCALL;
    desc = levels_[level]->GetDesc();
    return D8_OK;
}

RESULT MEMORY_TEXTURE::LockRect(std::uint32_t level, LOCKED_RECT& locked, const RECT* rect,
                                std::uint32_t flags) {
    if (level >= levels_.size())
        return D8ERR_INVALIDCALL;
    return levels_[level]->LockRect(locked, rect, flags);
}

RESULT MEMORY_TEXTURE::UnlockRect(std::uint32_t level) {
    if (level >= levels_.size())
        return D8ERR_INVALIDCALL;
    return levels_[level]->UnlockRect();
}

MEMORY_CUBE_TEXTURE::MEMORY_CUBE_TEXTURE(FORMAT format, std::uint32_t edge, std::uint32_t levels) {
    for (auto& face : faces_) face = std::make_unique<MEMORY_TEXTURE>(format, edge, edge, levels);
}

RESULT MEMORY_CUBE_TEXTURE::LockRect(CUBEMAP_FACE face, std::uint32_t level, LOCKED_RECT& locked,
                                     const RECT* rect, std::uint32_t flags) {
    return face < 6 ? faces_[face]->LockRect(level, locked, rect, flags) : D8ERR_INVALIDCALL;
}

RESULT MEMORY_CUBE_TEXTURE::UnlockRect(CUBEMAP_FACE face, std::uint32_t level) {
    return face < 6 ? faces_[face]->UnlockRect(level) : D8ERR_INVALIDCALL;
}

}  // namespace D8
