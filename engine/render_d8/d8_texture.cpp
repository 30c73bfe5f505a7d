/*
 * Copies pixels from memory into a managed Direct3D 8 texture with a single level, and binds such
 * textures to stages. Load completes the new texture before SetDeviceTexture swaps it in and
 * derives the format code and byte size from it, so these fields change together. SetStageTexture
 * binds an animation's texture through the stage cache.
 */
#include "render_d8/d8_texture.h"

#include <cstring>

#include "render_d8/d8_interface.h"
#include "render_d8/d8_names.h"
#include "scene/texture_animation.h"

namespace RENDER {

void D8_TEXTURE::LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>&) {}

// A failed check or creation leaves the former texture in place. Null pixels still install a new
// texture, whose contents nothing has written.
void D8_TEXTURE::Load(ITF format, const void* pixels, int width, int height, int) {
    const D8::FORMAT deviceFormat = ItfToFormat(format);
    const int bytes = D8::BytesPerPixel(deviceFormat);
    D8::DEVICE* device = owner_.GetDevice();
    if (!device || bytes == 0 || width < 1 || height < 1)
        return;
    std::shared_ptr<D8::TEXTURE> texture;
    if (D8::Failed(device->CreateTexture(static_cast<std::uint32_t>(width),
                                         static_cast<std::uint32_t>(height), 1, 0, deviceFormat,
                                         D8::POOL_MANAGED, texture)))
        return;
    D8::LOCKED_RECT locked;
    if (pixels && !D8::Failed(texture->LockRect(0, locked, nullptr, 0))) {
        // Source rows are packed, while device rows lie pitch bytes apart: 3 pixels of 2 bytes
        // make a row of 6, but the pitch may be 8.
        const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bytes);
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch,
                        static_cast<const std::uint8_t*>(pixels) + static_cast<size_t>(y) * row, row);
        texture->UnlockRect(0);
    }
    SetDeviceTexture(std::move(texture));
}

void D8_TEXTURE::SetDeviceTexture(std::shared_ptr<D8::TEXTURE> texture) {
    device_ = std::move(texture);
    format_ = 0;
    deviceSize_ = 0;
    D8::SURFACE_DESC desc;
    if (device_ && !D8::Failed(device_->GetLevelDesc(0, desc))) {
        format_ = FormatToItf(desc.format);
        // Counts level 0 alone: 256 by 128 at 2 bytes per pixel gives 65536.
        deviceSize_ = static_cast<int>(desc.width * desc.height) * D8::BytesPerPixel(desc.format);
    }
}

void D8_TEXTURE::GetSize(int& width, int& height) const {
    width = height = 0;
    D8::SURFACE_DESC desc;
    if (device_ && !D8::Failed(device_->GetLevelDesc(0, desc))) {
        width = static_cast<int>(desc.width);
        height = static_cast<int>(desc.height);
    }
}

void D8_INTERFACE::SetStageTexture(int stage, TEXTURE_ANIMATION* animation) {
    TEXTURE* texture = animation ? animation->GetTexture(0) : nullptr;
    // A null texture or one of another class gives an empty pointer here, which unbinds the stage.
    auto* d8Texture = dynamic_cast<D8_TEXTURE*>(texture);
    SetTextureCached(stage, d8Texture ? std::shared_ptr<D8::BASE_TEXTURE>(d8Texture->GetDeviceTexture())
                                      : std::shared_ptr<D8::BASE_TEXTURE>());
}

}  // namespace RENDER
