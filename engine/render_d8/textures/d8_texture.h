#pragma once

// The renderer's texture: a device texture loaded from image frames or from
// pixels of a format the device takes (32-bit pictures with their mipmap
// chain), cube maps, the system copy the backlog makes it again from, and
// the render-target mark that keeps the device copy while it is a target.

#include <memory>
#include <vector>

#include "platform/d8/d8_device.h"
#include "render/device/backlog.h"
#include "render/device/render_interface.h"

namespace RENDER {

class D8_INTERFACE;

// The levels a texture was last loaded with, kept in system memory so the
// device texture can be made again after it was dropped.
struct D8_SYSTEM_COPY {
    D8::FORMAT format = D8::FMT_UNKNOWN;
    int width = 0, height = 0, levels = 0;
    std::vector<std::uint8_t> bytes;  // the levels one after another
};

class D8_TEXTURE : public TEXTURE, public BACKLOGGED_RESOURCE {
public:
    explicit D8_TEXTURE(D8_INTERFACE& owner) : BACKLOGGED_RESOURCE(nullptr), owner_(&owner) {}

    // The frame's first 32-bit format (or DXT format, with S3TC set and
    // taken by the device, from 4 x 4 up) goes to Load; nothing else loads.
    void LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) override;
    // The same choice for a picture of six faces, to the cube loader below.
    void LoadCubeMap(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) override;
    // One level of the given format; a format the device lacks loads nothing,
    // except S3TC data, decoded to 32-bit pixels when the device lacks it.
    void Load(ITF format, const void* pixels, int width, int height, int mip) override;
    // Replaces a rectangle of a one-level uncompressed texture in the system
    // copy and, through a lock of that rectangle, on the device.
    bool LoadRect(ITF format, const void* pixels, int pitch, int x, int y, int width, int height) override;
    // Six 32-bit faces of edge x edge pixels in the device's face order, one
    // level given: each face's mipmap chain becomes a managed device cube.
    // Other data loads nothing.
    void LoadCubeMap(ITF format, const void* pixels, int edge, int height, int mip) override;
    const std::shared_ptr<D8::CUBE_TEXTURE>& GetCubeTexture() const { return cube_; }
    ITF GetFormat() const override { return format_; }
    int GetDeviceSize() const override { return deviceSize_; }

    const std::shared_ptr<D8::TEXTURE>& GetDeviceTexture() const { return device_; }
    // Replaces the device texture (render targets); size and format follow it.
    void SetDeviceTexture(std::shared_ptr<D8::TEXTURE> texture);
    // Makes the device texture from the system copy when it is missing;
    // true when there is one.
    bool MakeDeviceTexture();
    const D8_SYSTEM_COPY& GetSystemCopy() const { return copy_; }

    // The backlog: a render target keeps its device texture.
    void Unload() override;
    bool Recreate() override { return MakeDeviceTexture(); }
    // The renderer that made it ends: its device data go, and a texture
    // kept past it (by a picture someone still holds) loads and binds
    // nothing from then on.
    void OnRenderFinalization() override;

    bool IsRenderTarget() const { return renderTarget_; }
    void MarkRenderTarget() { renderTarget_ = true; }
    // Level-0 size of the device texture, else of the cube; 0 x 0 without either.
    void GetSize(int& width, int& height) const;

private:
    void LoadCompressed(ITF format, const void* pixels, int width, int height, int mip);
    // Creates the device texture of the copy (freeing backlog memory and
    // retrying when video memory runs out) and fills its levels.
    bool CreateFromCopy();

    D8_INTERFACE* owner_;  // null once its renderer ended
    std::shared_ptr<D8::TEXTURE> device_;
    std::shared_ptr<D8::CUBE_TEXTURE> cube_;
    D8_SYSTEM_COPY copy_;
    ITF format_ = 0;
    int deviceSize_ = 0;
    bool renderTarget_ = false;
};

}  // namespace RENDER
