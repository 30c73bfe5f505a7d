/*
 * Loads pictures into device textures by way of a system-memory copy, from which the device
 * texture can be made again. LoadFrame picks a format and passes its pixels to Load, which builds
 * the mipmap chain or hands S3TC data to LoadCompressed; both fill copy_ and end in
 * CreateFromCopy. LoadRect changes the copy first and the device texture second, so the two stay
 * in step. Unload drops the device texture but keeps the copy, and BindStageTexture has it rebuilt
 * when it is next needed. Once owner_ is null, nothing can be loaded or created.
 */
#include "render_d8/textures/d8_texture.h"

#include <algorithm>
#include <cstring>

#include "bitmaps/bitmap.h"
#include "bitmaps/mipmaps.h"
#include "bitmaps/s3tc.h"

#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_memory_retry.h"
#include "render_d8/d8_names.h"
#include "render_d8/textures/d8_texture_sizes.h"
#include "setup/render_setup.h"

namespace RENDER {

namespace {

// These two codes alone count as 32-bit. The test decides both which frame format is taken and
// whether Load builds a mipmap chain, so a code added here affects both.
bool Is32Bit(ITF format) {
    return format == 0x08283848 || format == 0x18283848;
}

// The format a frame is loaded in: the first 32-bit format it offers, or its
// first DXT format when S3TC is asked for, the device has it and the frame
// is at least 4 x 4; 0 (nothing loaded) when none qualifies or the frame's
// data is shorter than that format needs.
ITF ChooseFrameFormat(BITMAPIO::ONE_FRAME3& frame, const D8_INTERFACE& owner, std::ptrdiff_t& size) {
    const int width = frame.GetWidth(), height = frame.GetHeight();
    if (width < 1 || height < 1)
        return 0;
    const bool s3tc = GetSettings().s3tc && owner.IsS3TC() && width >= 4 && height >= 4;
    for (ITF format : frame.GetFormats()) {
        if (Is32Bit(format))
            size = static_cast<std::ptrdiff_t>(width) * height * 4;
        else if (s3tc && ItfIsS3TC(format))
            size = S3TCDataSize(S3TCKindOf(format), width, height);
        else
            continue;
        // The first acceptable format settles the matter: if its data is too short the result is
        // 0, and later formats are not tried. For a 32-bit frame of 64 x 32 the data must hold
        // 8192 bytes.
        return size > 0 && frame.GetPixels(format).ByteCount() >= size ? format : 0;
    }
    return 0;
}

}  // namespace

void D8_TEXTURE::LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) {
    std::ptrdiff_t size = 0;
    // Tests the frame and owner_ before dereferencing them; owner_ is null once the renderer has
    // ended.
    const ITF format = frame && owner_ ? ChooseFrameFormat(*frame, *owner_, size) : 0;
    if (format)
        Load(format, frame->GetPixels(format).Bytes(), frame->GetWidth(), frame->GetHeight(), 1);
}

// A cube picture: its six faces of width x width one after another.
void D8_TEXTURE::LoadCubeMap(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) {
    std::ptrdiff_t size = 0;
    const ITF format = frame && owner_ ? ChooseFrameFormat(*frame, *owner_, size) : 0;
    const int edge = frame ? frame->GetWidth() : 0;
    // ChooseFrameFormat has only measured width x height, so this asks for six full faces as well:
    // at edge 64 that is 64 * 64 * 4 * 6 = 98304 bytes.
    if (format && frame->GetPixels(format).ByteCount() >= static_cast<std::ptrdiff_t>(edge) * edge * 4 * 6)
        LoadCubeMap(format, frame->GetPixels(format).Bytes(), edge, frame->GetHeight(), 1);
}

namespace {

// Copies width x height pixels of bytes each into a level, row by row.
void CopyLevel(D8::TEXTURE& texture, std::uint32_t level, const std::uint8_t* pixels, int width, int height,
               int bytes) {
    D8::LOCKED_RECT locked;
    // A failed lock is not reported; the level simply keeps what it had.
    if (D8::Failed(texture.LockRect(level, locked, nullptr, 0)))
        return;
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bytes);
    // Source rows are packed without gaps, while target rows lie one locked pitch apart.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch,
                    pixels + static_cast<size_t>(y) * row, row);
    texture.UnlockRect(level);
}

}  // namespace

// One level of S3TC blocks, copied in one piece when the device takes the
// format; otherwise decoded in software and loaded as 32-bit pixels.
void D8_TEXTURE::LoadCompressed(ITF format, const void* pixels, int width, int height, int mip) {
    const D8::FORMAT deviceFormat = ItfToFormat(format);
    D8::DEVICE* device = owner_ ? owner_->GetDevice() : nullptr;
    const int dataSize = S3TCDataSize(S3TCKindOf(format), width, height);
    if (!device || !pixels || width < 1 || height < 1 || dataSize < 0)
        return;
    // The fallback re-enters Load with the decoded pixels, and this is the one place where mip
    // matters for compressed data. If decoding fails, the present texture and copy stay as they
    // were.
    if (!owner_->CheckTextureFormat(D8::FMT_X8R8G8B8, deviceFormat)) {
        CORE::ARRAY<unsigned char> decoded;
        if (DecodeS3TCToARGB(width, height, format, pixels, dataSize, decoded))
            Load(S3TCDecodedFormat(format), &decoded[0], width, height, mip);
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    // The bytes are duplicated because the caller's pixels may be gone when the texture is
    // rebuilt. Only one level is kept, whatever mip says.
    copy_ = {deviceFormat, width, height, 1, std::vector<std::uint8_t>(bytes, bytes + dataSize)};
    CreateFromCopy();
}

void D8_TEXTURE::Load(ITF format, const void* pixels, int width, int height, int mip) {
    const D8::FORMAT deviceFormat = ItfToFormat(format);
    if (D8::BlockBytes(deviceFormat)) {
        LoadCompressed(format, pixels, width, height, mip);
        return;
    }
    const int bytes = D8::BytesPerPixel(deviceFormat);
    D8::DEVICE* device = owner_ ? owner_->GetDevice() : nullptr;
    if (!device || bytes == 0 || width < 1 || height < 1)
        return;
    // 32-bit pictures become a power-of-two chain down to 1 x 1, fitted to
    // the device's maximum size by dropping the chain's largest levels.
    CORE::ARRAY<std::uint32_t> chain;
    int levels = 1, chainLevels = 1;
    const std::uint8_t* source = static_cast<const std::uint8_t*>(pixels);
    // Without mip, without pixels or in another format, the picture stays a single level of the
    // given size, and source still points at the caller's pixels or is null.
    if (mip && pixels && Is32Bit(format)) {
        const auto count = static_cast<std::ptrdiff_t>(width) * height;
        int chainWidth = 0, chainHeight = 0;
        if (!BuildMipChain(width, height,
                           BITMAPIO::PIXEL_BUFFER(static_cast<const std::uint32_t*>(pixels), count),
                           chainLevels, chainWidth, chainHeight, chain, 0))
            return;
        const TEXTURE_PLAN plan = PlanTexture(chainWidth, chainHeight, owner_->GetMaxTextureSize());
        // From here source points into chain, which is therefore declared outside this block and
        // must live until the copy loop below has finished.
        source = reinterpret_cast<const std::uint8_t*>(&chain[0]);
        // Steps over the levels that are too large. If a 1024 x 512 chain has firstLevel 1, source
        // moves on by 1024 * 512 * 4 = 2097152 bytes and lands on the 512 x 256 level.
        for (int level = 0, w = chainWidth, h = chainHeight; level < plan.firstLevel; ++level) {
            source += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        width = plan.width;
        height = plan.height;
        // Never more levels than the chain still holds after the skipped ones, or the copy loop
        // would read past its end. A chain of 11 levels with firstLevel 1 leaves at most 10.
        levels = std::min(plan.levels, chainLevels - plan.firstLevel);
    }
    copy_ = {deviceFormat, width, height, levels, {}};
    // Stores the levels back to back, halving each side but not below 1, so 8 x 2 is followed by 4
    // x 1, 2 x 1 and 1 x 1. CreateFromCopy walks the bytes by the same rule, so both loops must
    // change together.
    for (int level = 0, w = width, h = height; level < levels; ++level) {
        const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bytes);
        if (source) {
            copy_.bytes.insert(copy_.bytes.end(), source, source + size);
            source += size;
        } else {
            // Null pixels give a texture of zero bytes, which LoadRect can fill later.
            copy_.bytes.resize(copy_.bytes.size() + size);
        }
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    CreateFromCopy();
}

bool D8_TEXTURE::LoadRect(ITF format, const void* pixels, int pitch, int x, int y, int width, int height) {
    const D8::FORMAT deviceFormat = ItfToFormat(format);
    const int bytes = D8::BytesPerPixel(deviceFormat);
    // The rectangle must lie wholly inside the copy and have its exact format. Comparing width
    // with copy_.width - x, after x is known not to be negative, avoids the overflow that x +
    // width could cause.
    if (!pixels || renderTarget_ || bytes == 0 || D8::BlockBytes(deviceFormat) ||
        deviceFormat != copy_.format || copy_.levels != 1 || x < 0 || y < 0 || width < 1 || height < 1 ||
        width > copy_.width - x || height > copy_.height - y)
        return false;
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bytes);
    const size_t copyPitch = static_cast<size_t>(copy_.width) * static_cast<size_t>(bytes);
    // In a 32-bit copy 256 pixels wide, x 8 and y 2 start at 2 * 1024 + 32 = byte 2080.
    std::uint8_t* target =
        copy_.bytes.data() + static_cast<size_t>(y) * copyPitch + static_cast<size_t>(x) * bytes;
    // The line offset is computed signed, so a negative pitch works for pictures stored bottom-up,
    // with pixels pointing at the top line.
    for (int line = 0; line < height; ++line)
        std::memcpy(target + line * copyPitch, source + static_cast<std::ptrdiff_t>(line) * pitch, row);
    const D8::RECT rect{x, y, x + width, y + height};
    D8::LOCKED_RECT locked;
    if (!device_)
        return true;  // made from the copy when next bound
    // If the rectangle can't be locked, the whole texture is made anew; the copy already contains
    // the new pixels.
    if (D8::Failed(device_->LockRect(0, locked, &rect, 0)))
        return CreateFromCopy();
    // The lock covers just the rectangle, so locked.bits is its top left corner and x and y are
    // not added again.
    for (int line = 0; line < height; ++line)
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + static_cast<size_t>(line) * locked.pitch,
                    source + static_cast<std::ptrdiff_t>(line) * pitch, row);
    device_->UnlockRect(0);
    return true;
}

bool D8_TEXTURE::CreateFromCopy() {
    D8::DEVICE* device = owner_ ? owner_->GetDevice() : nullptr;
    if (!device || copy_.levels < 1)
        return false;
    // Built in a local, so a failed creation leaves device_ untouched.
    std::shared_ptr<D8::TEXTURE> texture;
    const auto create = [&] {
        return device->CreateTexture(
            static_cast<std::uint32_t>(copy_.width), static_cast<std::uint32_t>(copy_.height),
            static_cast<std::uint32_t>(copy_.levels), 0, copy_.format, D8::POOL_MANAGED, texture);
    };
    D8::RESULT result = create();
    // Retries for as long as memory is short and FreeBacklogFor reports success. Any other error,
    // or nothing left to free, ends the loop.
    while (IsOutOfMemory(result) && FreeBacklogFor(static_cast<std::int64_t>(copy_.bytes.size())))
        result = create();
    if (D8::Failed(result))
        return false;
    const int bytes = D8::BytesPerPixel(copy_.format);
    const std::uint8_t* source = copy_.bytes.data();
    for (int level = 0, w = copy_.width, h = copy_.height; level < copy_.levels; ++level) {
        const auto size = static_cast<size_t>(
            D8::LevelBytes(copy_.format, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)));
        if (D8::BlockBytes(copy_.format)) {
            D8::LOCKED_RECT locked;
            if (!D8::Failed(texture->LockRect(static_cast<std::uint32_t>(level), locked, nullptr, 0))) {
                // Block formats have no per-pixel byte count for CopyLevel to use, so the level
                // goes over in one piece.
                std::memcpy(locked.bits, source, size);
                texture->UnlockRect(static_cast<std::uint32_t>(level));
            }
        } else {
            CopyLevel(*texture, static_cast<std::uint32_t>(level), source, w, h, bytes);
        }
        // Moves on even when a level could not be locked, so the following levels still read their
        // own bytes.
        source += size;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // SetDeviceTexture updates deviceSize_, so it has to come before Account. Unload and
    // OnRenderFinalization keep the same order.
    SetDeviceTexture(std::move(texture));
    Account();
    return true;
}

bool D8_TEXTURE::MakeDeviceTexture() {
    return device_ || CreateFromCopy();
}

void D8_TEXTURE::OnRenderFinalization() {
    device_.reset();
    cube_.reset();
    deviceSize_ = 0;
    // Clearing owner_ is what makes later loads and rebuilds return early, although copy_ still
    // holds the pixels.
    owner_ = nullptr;
    Account();
}

void D8_TEXTURE::Unload() {
    // A render target's contents are drawn on the device and not held in copy_, so dropping its
    // texture would lose them.
    if (renderTarget_ || !device_)
        return;
    device_.reset();
    deviceSize_ = 0;
    Account();
}

void D8_TEXTURE::SetDeviceTexture(std::shared_ptr<D8::TEXTURE> texture) {
    device_ = std::move(texture);
    // Reset first, so that a null texture or a failed description leaves format and size at 0. The
    // size counts level 0 only, not the rest of the chain.
    format_ = 0;
    deviceSize_ = 0;
    D8::SURFACE_DESC desc;
    if (device_ && !D8::Failed(device_->GetLevelDesc(0, desc))) {
        format_ = FormatToItf(desc.format);
        deviceSize_ = static_cast<int>(D8::LevelBytes(desc.format, desc.width, desc.height));
    }
}

void D8_TEXTURE::GetSize(int& width, int& height) const {
    width = height = 0;
    D8::SURFACE_DESC desc;
    // Reads the device objects and not copy_, so an unloaded texture without a cube reports 0 x 0
    // until it is made again.
    if (device_ && !D8::Failed(device_->GetLevelDesc(0, desc))) {
        width = static_cast<int>(desc.width);
        height = static_cast<int>(desc.height);
    } else if (cube_ && !D8::Failed(cube_->GetLevelDesc(0, desc))) {
        width = static_cast<int>(desc.width);
        height = static_cast<int>(desc.height);
    }
}

void D8_INTERFACE::SetStageTexture(int stage, TEXTURE_ANIMATION* animation) {
    BindStageTexture(stage, animation ? animation->GetTexture(0) : nullptr);
}

void D8_INTERFACE::BindStageTexture(int stage, TEXTURE* texture) {
    // The cast gives null for a null pointer and for a texture of another class; either way the
    // stage is set to no texture.
    auto* d8Texture = dynamic_cast<D8_TEXTURE*>(texture);
    // Rebuilds a dropped texture before binding, and touches it only when there is one to use. If
    // that fails, GetDeviceTexture is empty and the stage is cleared.
    if (d8Texture && d8Texture->MakeDeviceTexture())
        d8Texture->Touch();
    SetTextureCached(stage, d8Texture ? std::shared_ptr<D8::BASE_TEXTURE>(d8Texture->GetDeviceTexture())
                                      : std::shared_ptr<D8::BASE_TEXTURE>());
}

}  // namespace RENDER
