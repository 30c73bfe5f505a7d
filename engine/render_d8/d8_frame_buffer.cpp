// Frame-buffer access of D8_INTERFACE: reads of the back buffer, locks,
// colour and depth queries at screen points, and render-to-texture by
// copying the back buffer when the target is switched away from a texture.
// All of it needs a lockable back buffer.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bitmaps/pixel_convert.h"
#include "console/output/performance_counters.h"
#include "core/base/debug_output.h"
#include "core/base/fatal_error.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_names.h"
#include "render_d8/d8_variables.h"
#include "render_d8/render_exception.h"
#include "render_d8/textures/d8_texture.h"

namespace RENDER {

namespace {

// Both formats keep four bytes a pixel in the order of the ARGB words handed out, so their rows
// can be copied without conversion.
bool Is32Bit(D8::FORMAT format) {
    return format == D8::FMT_A8R8G8B8 || format == D8::FMT_X8R8G8B8;
}

bool Is16Bit(D8::FORMAT format) {
    return format == D8::FMT_R5G6B5 || format == D8::FMT_X1R5G5B5 || format == D8::FMT_A1R5G5B5 ||
           format == D8::FMT_A4R4G4B4;
}

// Locks, unlocks and the copies made under a lock are charged to this one counter.
CONSOLE::PERF_COUNTER& LockTimer() {
    return CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_LOCK_BB);
}

}  // namespace

// True means the buffer is now locked and must be given back through UnlockBackBuffer. On false
// nothing is held and the contents of locked must not be used.
bool D8_INTERFACE::LockBackBuffer(D8::LOCKED_RECT& locked, std::uint32_t flags) {
    CONSOLE::PERF_SCOPE timer(LockTimer());
    return backBuffer_ && !D8::Failed(backBuffer_->LockRect(locked, nullptr, flags));
}

void D8_INTERFACE::UnlockBackBuffer() {
    CONSOLE::PERF_SCOPE timer(LockTimer());
    if (backBuffer_)
        backBuffer_->UnlockRect();
}

void D8_INTERFACE::ReadFrameBuffer(int& width, int& height, CORE::ARRAY<std::uint32_t>& pixels) {
    // Without a readable back buffer the caller gets a 1 x 1 picture of one opaque red pixel, so
    // the array is not empty and its size agrees with width and height.
    if (!lockableBackBuffer_ || !backBuffer_) {
        width = height = 1;
        pixels.Clear();
        pixels.Add(0xFFFF0000u);
        return;
    }
    const D8::SURFACE_DESC desc = backBuffer_->GetDesc();
    const ITF code = FormatToItf(desc.format);
    // Checked before the lock is taken, so the exception leaves no locked buffer behind.
    if (code == 0) {
        CORE::STRING text;
        text.Format("d8: Unknown backbuffer format (%d, 0x%08X) - please report to Velmorin\n",
                    static_cast<int>(desc.format), static_cast<unsigned>(desc.format));
        OXLIN_THROW(RenderException(text));
    }
    width = static_cast<int>(desc.width);
    height = static_cast<int>(desc.height);
    // An array that already has the right count keeps its memory, which spares a caller that reads
    // frame after frame a new allocation.
    if (pixels.Count() != width * height) {
        pixels.Clear();
        pixels.Resize(width * height);
    }
    D8::LOCKED_RECT locked;
    if (!LockBackBuffer(locked, D8::LOCK_READONLY))
        return;
    const auto* source = static_cast<const std::uint8_t*>(locked.bits);
    if (Is32Bit(desc.format)) {
        // Rows are copied one by one because the surface's pitch may be wider than width * 4,
        // while the result is packed without gaps.
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[y * width], source + static_cast<size_t>(y) * locked.pitch,
                        static_cast<size_t>(width) * 4);
    } else if (Is16Bit(desc.format)) {
        Convert16To32(code, source, &pixels[0], width, height, locked.pitch, width * 4);
    }
    UnlockBackBuffer();
}

// Reads the whole picture into a temporary array and copies out no more than size bytes. A 640 x
// 480 picture has 1,228,800 bytes; a size of 1000 receives its first 250 pixels. The answer tells
// whether the back buffer was opened as lockable.
bool D8_INTERFACE::ReadFrameBuffer(void* out, int size) {
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    ReadFrameBuffer(width, height, pixels);
    if (out && size > 0)
        std::memcpy(out, &pixels[0], std::min<size_t>(static_cast<size_t>(size), pixels.Count() * 4u));
    return lockableBackBuffer_ != 0;
}

bool D8_INTERFACE::GetFrameBufferInfo(FRAMEBUFFER_INFO& info) {
    if (!lockableBackBuffer_ || !backBuffer_)
        return false;
    const D8::SURFACE_DESC desc = backBuffer_->GetDesc();
    info.width = static_cast<int>(desc.width);
    info.height = static_cast<int>(desc.height);
    info.format = FormatToItf(desc.format);
    D8::LOCKED_RECT locked;
    // The surface description carries no pitch, so a short read lock is taken to learn it and
    // released at once.
    if (LockBackBuffer(locked, D8::LOCK_READONLY)) {
        info.pitch = locked.pitch;
        UnlockBackBuffer();
    }
    return true;
}

// On success the back buffer stays locked and the pointer holds until UnlockFrameBuffer.
// GetFrameBufferInfo has to run first because it takes and releases a lock of its own; the pitch
// it found is then replaced by that of the lock being held.
std::uint8_t* D8_INTERFACE::LockFrameBuffer(FRAMEBUFFER_INFO& info) {
    if (!GetD8Variables().allowBackBufferLocks || !lockableBackBuffer_ || !GetFrameBufferInfo(info))
        return nullptr;
    D8::LOCKED_RECT locked;
    if (!LockBackBuffer(locked, 0))
        return nullptr;
    info.pitch = locked.pitch;
    return static_cast<std::uint8_t*>(locked.bits);
}

void D8_INTERFACE::UnlockFrameBuffer() {
    // Tests the same two switches as LockFrameBuffer, so a call after a lock they refused does
    // nothing.
    if (GetD8Variables().allowBackBufferLocks && lockableBackBuffer_)
        UnlockBackBuffer();
}

// Colour (ARGB) and depth at every point: one read of the rectangle that
// covers the points for each. Points outside the back buffer give 0.
void D8_INTERFACE::QueryBuffers(const CORE::ARRAY<SCREEN_POINT>& points, CORE::ARRAY<std::uint32_t>& colors,
                                CORE::ARRAY<float>& depths, int readColors, int readDepths) {
    const int count = points.Count();
    colors.Clear();
    depths.Clear();
    colors.Resize(count);
    depths.Resize(count);
    // Filled before the early returns below, so both arrays match the points in count and hold
    // zeros wherever nothing is read.
    for (int i = 0; i < count; ++i) {
        colors[i] = 0;
        depths[i] = 0.0f;
    }
    if (count == 0 || !backBuffer_)
        return;
    const D8::SURFACE_DESC desc = backBuffer_->GetDesc();
    const int width = static_cast<int>(desc.width), height = static_cast<int>(desc.height);
    // Starts inside out, with left and top at the far edge and right and bottom at 0, so the first
    // point inside sets all four sides. If no point lies inside, left stays at or beyond right and
    // the query ends there.
    D8::RECT cover{width, height, 0, 0};
    auto pixelOf = [&](int i, int& x, int& y) {
        // The floor matters for negative positions: a plain cast would turn -0.5 into 0 and count
        // a point just outside as column 0.
        x = static_cast<int>(std::floor(points[i].x));
        y = static_cast<int>(std::floor(points[i].y));
        return x >= 0 && y >= 0 && x < width && y < height;
    };
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (!pixelOf(i, x, y))
            continue;
        cover.left = std::min(cover.left, x);
        cover.top = std::min(cover.top, y);
        // Right and bottom are exclusive. The points (10.7, 5.2) and (3.0, 8.9) give a cover from
        // 3, 5 to 11, 9, which is 8 x 4 pixels; they are then found at index 0 * 8 + 7 = 7 and 3 *
        // 8 + 0 = 24.
        cover.right = std::max(cover.right, x + 1);
        cover.bottom = std::max(cover.bottom, y + 1);
    }
    if (cover.left >= cover.right)
        return;
    const int coverWidth = cover.right - cover.left;
    if (readColors && lockableBackBuffer_) {
        CORE::ARRAY<std::uint32_t> pixels;
        pixels.Resize(coverWidth * (cover.bottom - cover.top));
        D8::LOCKED_RECT locked;
        CONSOLE::PERF_SCOPE timer(LockTimer());
        // Locks just the cover, so the bits begin at its top left pixel and the rows below count
        // from 0. LockBackBuffer would lock the whole surface.
        if (!D8::Failed(backBuffer_->LockRect(locked, &cover, D8::LOCK_READONLY))) {
            const ITF code = FormatToItf(desc.format);
            if (Is32Bit(desc.format))
                for (int y = 0; y < cover.bottom - cover.top; ++y)
                    std::memcpy(&pixels[y * coverWidth],
                                static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch,
                                static_cast<size_t>(coverWidth) * 4);
            else if (Is16Bit(desc.format))
                Convert16To32(code, locked.bits, &pixels[0], coverWidth, cover.bottom - cover.top,
                              locked.pitch, coverWidth * 4);
            // The pixels have been copied by now, so the lock ends before the points are looked
            // up.
            backBuffer_->UnlockRect();
            for (int i = 0; i < count; ++i) {
                int x, y;
                if (pixelOf(i, x, y))
                    colors[i] = pixels[(y - cover.top) * coverWidth + (x - cover.left)];
            }
        }
    }
    // Depths come from the device itself and do not depend on a lockable back buffer. If the read
    // fails, the zeros from above remain.
    if (readDepths) {
        CORE::ARRAY<float> values;
        values.Resize(coverWidth * (cover.bottom - cover.top));
        if (!D8::Failed(device_->ReadDepth(cover, &values[0])))
            for (int i = 0; i < count; ++i) {
                int x, y;
                if (pixelOf(i, x, y))
                    depths[i] = values[(y - cover.top) * coverWidth + (x - cover.left)];
            }
    }
}

// ---- render to texture ----

void D8_INTERFACE::SetRenderTarget(TEXTURE* target) {
    if (!lockableBackBuffer_ || !device_)
        return;
    // Drawing goes to the back buffer throughout, and a texture receives its picture when it stops
    // being the target. Setting A, then B, then null copies into A at the second call and into B
    // at the third; setting A twice in a row copies nothing. This pointer holds the texture to be
    // filled now.
    std::shared_ptr<D8::TEXTURE> previous;
    // A null target, or a texture that is not a D8_TEXTURE, gives null here and selects the back
    // buffer.
    auto* texture = dynamic_cast<D8_TEXTURE*>(target);
    if (texture) {
        if (renderTarget_ && renderTarget_ != texture->GetDeviceTexture())
            previous = renderTarget_;
        const std::shared_ptr<D8::TEXTURE>& current = texture->GetDeviceTexture();
        D8::SURFACE_DESC desc;
        // The device texture is kept if it is already marked as a target, has a single level and
        // uses the render-target format. Otherwise one of the same size, at least 1 x 1, replaces
        // it. The null test has to come before the level calls.
        const bool suitable = texture->IsRenderTarget() && current && current->GetLevelCount() == 1 &&
                              !D8::Failed(current->GetLevelDesc(0, desc)) &&
                              desc.format == renderTargetFormat_;
        if (!suitable) {
            int width = 0, height = 0;
            texture->GetSize(width, height);
            std::shared_ptr<D8::TEXTURE> made;
            if (D8::Failed(device_->CreateTexture(static_cast<std::uint32_t>(std::max(width, 1)),
                                                  static_cast<std::uint32_t>(std::max(height, 1)), 1, 0,
                                                  renderTargetFormat_, D8::POOL_MANAGED, made)))
                CORE::DebugBreak();
            texture->SetDeviceTexture(std::move(made));
            texture->MarkRenderTarget();
        }
        renderTarget_ = texture->GetDeviceTexture();
    } else {
        previous = renderTarget_;
        renderTarget_.reset();
    }
    // The copy has to happen before anything is drawn for the new target, since both share the
    // back buffer.
    if (previous)
        CopyBackBufferToTexture(*previous);
    ApplyViewport();
}

void D8_INTERFACE::CopyBackBufferToTexture(D8::TEXTURE& texture) {
    D8::SURFACE_DESC level;
    texture.GetLevelDesc(0, level);
    const D8::FORMAT back = backBuffer_->GetDesc().format;
    if (level.format != renderTargetFormat_)
        CORE::FatalError("d8: invalid texture format [%s] for render target. Expected [%s] ([%s]).\n",
                         D3DFormatName(level.format).c_str(), D3DFormatName(renderTargetFormat_).c_str(),
                         D3DFormatName(renderTargetFormat_).c_str());
    CONSOLE::PERF_SCOPE timer(LockTimer());
    const D8::SURFACE_DESC backDesc = backBuffer_->GetDesc();
    // Only the common top left area is copied. A 1024 x 1024 texture over an 800 x 600 back buffer
    // gets 800 x 600 pixels and keeps its other texels.
    const D8::RECT rect{0, 0, static_cast<std::int32_t>(std::min(level.width, backDesc.width)),
                        static_cast<std::int32_t>(std::min(level.height, backDesc.height))};
    D8::LOCKED_RECT target, source;
    if (D8::Failed(texture.LockRect(0, target, nullptr, 0)))
        return;
    if (D8::Failed(backBuffer_->LockRect(source, &rect, D8::LOCK_READONLY))) {
        // The texture was locked first, so it must be released when the back buffer cannot be
        // locked.
        texture.UnlockRect(0);
        return;
    }
    const int rows = rect.bottom;
    auto* to = static_cast<std::uint8_t*>(target.bits);
    auto* from = static_cast<const std::uint8_t*>(source.bits);
    if (Is32Bit(back)) {
        if (Is32Bit(level.format)) {
            // The count is held to both pitches as well as the rectangle, so no row runs past
            // either surface. Pitches of 1024 and 3200 bytes with a rectangle 256 wide give
            // min(256, 800, 256) = 256 pixels.
            const int pixels = std::min({target.pitch / 4, source.pitch / 4, static_cast<int>(rect.right)});
            for (int y = 0; y < rows; ++y)
                std::memcpy(to + y * target.pitch, from + y * source.pitch, static_cast<size_t>(pixels) * 4);
        } else if (Is16Bit(level.format)) {
            // The pitches are divided by different sizes because the texture has two bytes a pixel
            // and the back buffer four.
            const int pixels = std::min({target.pitch / 2, source.pitch / 4, static_cast<int>(rect.right)});
            Convert32To16(FormatToItf(level.format), from, to, pixels, rows, source.pitch, target.pitch);
        } else {
            CORE::FatalError("d8: invalid texture format [%s] for render target (1)\n",
                             D3DFormatName(level.format).c_str());
        }
    } else if (Is16Bit(back)) {
        // 16-bit rows are copied raw, so the bit layouts must agree once alpha is ignored:
        // X1R5G5B5 and A1R5G5B5 pass, while R5G6B5 with X1R5G5B5 is fatal.
        if (ItfWithoutAlpha(FormatToItf(level.format)) != ItfWithoutAlpha(FormatToItf(back)))
            CORE::FatalError("d8: invalid texture format [%s] for render target in 16-bit mode, BB=[%s]\n",
                             D3DFormatName(level.format).c_str(), D3DFormatName(back).c_str());
        const int pixels = std::min({target.pitch / 2, source.pitch / 2, static_cast<int>(rect.right)});
        for (int y = 0; y < rows; ++y)
            std::memcpy(to + y * target.pitch, from + y * source.pitch, static_cast<size_t>(pixels) * 2);
    } else {
        CORE::FatalError("d8: unknown backbuffer format [%s] (2)\n", D3DFormatName(back).c_str());
    }
    backBuffer_->UnlockRect();
    texture.UnlockRect(0);
}

}  // namespace RENDER
