/*
 * Gives textures and renderers their shared default behaviour. LoadEmpty goes through Load32 to
 * the virtual Load, so a texture class that implements Load gets all three. Direct pixel access
 * runs in a fixed order: BeginDirectAccess stores the locked base and its description,
 * GetDirectAccessPointer computes addresses from them, and EndDirectAccess clears the base.
 */
#include "render/device/render_interface.h"

#include <algorithm>
#include <vector>

#include "bitmaps/bitmap.h"
#include "render/frontend/render_frontend.h"

namespace RENDER {

VERTEX_FORMAT MakeVertex2DFormat() {
    VERTEX_FORMAT format;
    // The position gets no group. The colour call writes 1, 12, 3 at bytes 19 to 21, the texture
    // call 1, 16, 1 at bytes 25 to 27.
    format.bytes[0] = sizeof(VERTEX2D);
    format.SetGroup(VERTEX_FORMAT::kColor0, offsetof(VERTEX2D, color), 3);  // DWORD
    format.SetGroup(VERTEX_FORMAT::kTexture0, offsetof(VERTEX2D, u), 1);    // two floats
    return format;
}

// ---- TEXTURE ----

void TEXTURE::LoadEmpty(int width, int height) {
    if (width < 1 || height < 1 || !BITMAPIO::IsValidImageSize(width, height))
        return;
    const std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    Load32(pixels.data(), width, height);
}

void TEXTURE::Load32(const std::uint32_t* pixels, int width, int height) {
    // hasAlpha must be set before the call, since it picks the format here.
    Load(hasAlpha ? ITF_A8R8G8B8 : ITF_X8R8G8B8, pixels, width, height, 1);
}

bool TEXTURE::LoadRect(ITF, const void*, int, int, int, int, int) {
    return false;
}

void TEXTURE::LoadCubeMap(const GCPTR<BITMAPIO::ONE_FRAME3>&) {}
void TEXTURE::LoadCubeMap(ITF, const void*, int, int, int) {}
void TEXTURE::LoadNormalMap(const GCPTR<BITMAPIO::ONE_FRAME3>&) {}
void TEXTURE::LoadNormalMap(ITF, const void*, int, int, int) {}

void TEXTURE::OnEvent(ENGINE_ENUMERATE_RESOURCES_EVENT* event) {
    // Adds to the totals, as other textures add themselves to the same event.
    event->count += 1;
    event->bytes += GetDeviceSize();
}

// ---- INTERFACE: the behaviour both renderers share ----

INTERFACE::INTERFACE() {
    GetInterfaceList().Add(this);
}

INTERFACE::~INTERFACE() {
    CORE::ARRAY<INTERFACE*>& list = GetInterfaceList();
    const auto found = std::find(list.begin(), list.end(), this);
    if (found != list.end())
        list.Erase(list.IndexOf(found));
}

bool INTERFACE::IsTextureFormatSupported(ITF format) {
    if (ItfIsGeneric(format))
        return true;
    if (format == S3TC_DXT1_A0R8G8B8 || format == S3TC_DXT3_A8R8G8B8 || format == S3TC_DXT5_A8R8G8B8)
        return SupportsS3TC();
    return false;
}

void INTERFACE::GetPixelCenterOffset(VECTOR3& offset) {
    offset = VECTOR3{-0.5f, -0.5f, 0.0f};
}

void INTERFACE::ScreenRectNormalized(const VECTOR3& corner1, const VECTOR3& corner2, const VECTOR3& size,
                                     int a, int b) {
    VECTOR3 scale;
    RENDER::GetPixelScale(scale);
    // Divides by the normalised size of a pixel and cuts off the fraction. With 1/512 per pixel, x
    // = 0 becomes (0 + 1) * 512 = 512; y is turned over, so y = 1 becomes row 0.
    const auto pixels = [](float value, float per) { return static_cast<int>(value / per); };
    ScreenRectPixels(pixels(corner1.x + 1, scale.x), pixels(1 - corner1.y, scale.y),
                     pixels(corner2.x + 1, scale.x), pixels(1 - corner2.y, scale.y), pixels(size.x, scale.x),
                     pixels(size.y, scale.y), a, b);
}

bool INTERFACE::BeginDirectAccess(FRAMEBUFFER_INFO& info) {
    lockedBase = LockFrameBuffer(lockInfo);
    // The description is copied out even when the lock failed, so callers must test the result.
    info = lockInfo;
    return lockedBase != nullptr;
}

// The limit is tested by subtraction because x + width could overflow. In a buffer 640 wide, width
// 40 fits at x = 600 but not at 601.
std::uint8_t* INTERFACE::GetDirectAccessPointer(int x, int y, int width, int height,
                                                DIRECT_ACCESS_INFO& out) {
    if (lockedBase == nullptr)
        return nullptr;
    // A rectangle outside the locked buffer would address foreign memory.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > lockInfo.width - width ||
        y > lockInfo.height - height)
        return nullptr;
    out = DIRECT_ACCESS_INFO{x, y, width, height, lockInfo.pitch, lockInfo.format};
    int bits = 0;
    std::uint32_t masks[4];
    GetItfPixelLayout(lockInfo.format, bits, masks[0], masks[1], masks[2], masks[3]);
    // Adding 1 makes 15-bit pixels two bytes, (15 + 1) / 8 = 2, while 16, 24 and 32 bits still
    // give 2, 3 and 4.
    return lockedBase + static_cast<std::ptrdiff_t>(y) * lockInfo.pitch +
           static_cast<std::ptrdiff_t>(x) * ((bits + 1) / 8);
}

void INTERFACE::EndDirectAccess() {
    UnlockFrameBuffer();
    lockedBase = nullptr;
}

}  // namespace RENDER
