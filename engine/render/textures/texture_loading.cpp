/*
 * Turns a picture into pixels a device texture takes, widening 16-bit and A8 data where needed and
 * cutting wide pictures into stacked strips. LoadBitmap checks the code and size, computes the
 * strip layout, then picks a route by format family and device support. The conversion helpers
 * write tightly packed 32-bit words, so their output is laid out with a pitch of width * 4. LOADER
 * carries the size and layout to TEXTURE::Load, and its layout must be filled before strips are
 * loaded.
 */
#include "render/textures/texture_loading.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "bitmaps/bitmap.h"
#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/pixel_convert.h"
#include "render/frontend/render_frontend.h"
#include "vfs/exceptions.h"

namespace RENDER {

namespace {

using BYTES = CORE::ARRAY<std::uint8_t>;
using WORDS = CORE::ARRAY<std::uint32_t>;

[[noreturn]] void RaiseTexture(const CORE::STRING& message) {
    VFS::RaiseAt<BITMAPIO::UnsupportedTextureInternalFormat>("EngineDLL\\Texture", 254, message);
}

bool Is16Bit(ITF code) {
    return code == ITF_R5G6B5 || code == ITF_X1R5G5B5 || code == ITF_X4R4G4B4 || code == ITF_A1R5G5B5 ||
           code == ITF_A4R4G4B4;
}

bool Is32Bit(ITF code) {
    return code == ITF_X8R8G8B8 || code == ITF_A8R8G8B8;
}

bool IsS3TCCode(ITF code) {
    return code == S3TC_DXT1_A0R8G8B8 || code == S3TC_DXT3_A8R8G8B8 || code == S3TC_DXT5_A8R8G8B8;
}

// S3TC codes also fall to 4 here, but the default pitch derived from that is not used on their
// route.
int BytesPerPixel(ITF code) {
    return Is16Bit(code) ? 2 : code == ITF_A8 ? 1 : 4;
}

// 16-bit rows widened to 32-bit words (X1R5G5B5 as A1R5G5B5 without alpha).
WORDS Widen16(ITF code, const void* pixels, int width, int height, int pitch) {
    WORDS out(width * height);
    // Converting as A1R5G5B5 would turn the unused top bit into alpha, so the loop below clears
    // the top byte again.
    const ITF source = code == ITF_X1R5G5B5 ? ITF_A1R5G5B5 : code;
    Convert16To32(source, pixels, out.data(), width, height, pitch, width * 4);
    if (code == ITF_X1R5G5B5)
        for (std::uint32_t& pixel : out) pixel &= 0x00FFFFFFu;
    return out;
}

int MaxTextureSize() {
    INTERFACE* renderer = GetInterface();
    // Without a renderer there is no limit, so ComputeStripLayout makes a single strip.
    return renderer ? renderer->GetMaxTextureSize() : INT_MAX;
}

// The picture's rows copied into its strips (zero where nothing is copied).
BYTES LayOut(const STRIP_LAYOUT& layout, const void* pixels, int width, int height, int pitch,
             int pixelSize) {
    const std::size_t rowBytes = static_cast<std::size_t>(layout.stripWidth) * pixelSize;
    BYTES out(static_cast<int>(rowBytes * layout.textureHeight));
    std::memset(out.data(), 0, static_cast<std::size_t>(out.Count()));
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (int strip = 0; strip < layout.stripCount; ++strip) {
        const int firstColumn = strip * layout.stripWidth;
        // The last strip may be narrower than the rest: a 3000-column picture in strips of 1024
        // copies 1024, 1024 and 952 columns. The layout never has more strips than the width
        // needs, so this stays positive.
        const int columns = std::min(layout.stripWidth, width - firstColumn);
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* from = source + static_cast<std::size_t>(row) * pitch +
                                       static_cast<std::size_t>(firstColumn) * pixelSize;
            // Strips follow each other without a gap: at height 300, strip 1 starts at row 300 and
            // strip 2 at row 600.
            std::uint8_t* to = out.data() + (static_cast<std::size_t>(strip) * height + row) * rowBytes;
            std::memcpy(to, from, static_cast<std::size_t>(columns) * pixelSize);
        }
    }
    return out;
}

// Holds the picture's own size, not the texture's. The layout stays zero until LoadBitmap computes
// it, which it does before calling LoadStrips.
struct LOADER {
    TEXTURE& texture;
    int mip;
    int width;
    int height;
    int strips;
    STRIP_LAYOUT layout;

    // Lays the pixels out in strips and loads them under code.
    void LoadStrips(ITF code, const void* pixels, int pitch) {
        const BYTES laid = LayOut(layout, pixels, width, height, pitch, BytesPerPixel(code));
        texture.Load(code, laid.data(), layout.stripWidth, layout.textureHeight, 0);
    }
    // Strips when asked, else the pixels as they are under code.
    void LoadPlainOrStrips(ITF code, const void* pixels, int pitch) {
        if (strips)
            LoadStrips(code, pixels, pitch);
        else
            texture.Load(code, pixels, width, height, mip);
    }
};

}  // namespace

int NextPowerOfTwo(int n) {
    // Doubles from 1, so 300 gives 512. The stop at 1 << 30 keeps the shift within int; a larger n
    // also gets 1 << 30.
    int power = 1;
    while (power < n && power < (1 << 30)) power <<= 1;
    return power;
}

void AlphaToARGB(int width, int height, int pitch, const std::uint8_t* pixels,
                 CORE::ARRAY<std::uint32_t>& out) {
    // The output has no row padding, whatever the input pitch. An alpha of 0x80 becomes
    // 0x80FFFFFF.
    out.Resize(width * height);
    std::uint32_t* to = out.data();
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = pixels + static_cast<std::size_t>(row) * pitch;
        for (int column = 0; column < width; ++column)
            *to++ = 0x00FFFFFFu + (static_cast<std::uint32_t>(from[column]) << 24);
    }
}

STRIP_LAYOUT ComputeStripLayout(int width, int height, int maxSize) {
    STRIP_LAYOUT layout;
    if (width <= maxSize) {
        layout.stripWidth = NextPowerOfTwo(width);
        layout.stripCount = 1;
    } else {
        layout.stripWidth = maxSize;
        // Rounds the strip count up, then limits it to what fits in maxSize rows. For 3000x300 and
        // maxSize 1024, 3 strips are needed and 1024 / 300 = 3 fit, so the texture is 900 rows
        // rounded up to 1024. A height above maxSize gives 0 and raises below. The height must be
        // at least 1, which LoadBitmap has checked.
        const long long needed = (static_cast<long long>(width) + maxSize - 1) / maxSize;
        layout.stripCount = static_cast<int>(std::min<long long>(maxSize / height, needed));
    }
    if (layout.stripCount < 1)
        RaiseTexture(VFS::FormatMessage("texture []: a %dx%d picture fits no strip of at most %d pixels",
                                        width, height, maxSize));
    layout.textureHeight = NextPowerOfTwo(height * layout.stripCount);
    if (!BITMAPIO::IsValidImageSize(layout.stripWidth, layout.textureHeight))
        RaiseTexture(VFS::FormatMessage("texture []: %dx%d is too large", width, height));
    return layout;
}

void LoadBitmap(TEXTURE& texture, ITF code, int mip, int width, int height, int pitch, const void* pixels,
                int strips, int* stripWidth, int* stripCount) {
    const bool known = Is16Bit(code) || Is32Bit(code) || IsS3TCCode(code) || code == ITF_A8;
    if (!known)
        RaiseTexture(VFS::FormatMessage("texture [%s]: [%s] is unsupported", "", GetItfName(code).c_str()));
    if (width < 1 || height < 1 || !BITMAPIO::IsValidImageSize(width, height))
        RaiseTexture(VFS::FormatMessage("texture []: %dx%d is not a picture size", width, height));
    if (pitch == 0)
        pitch = width * BytesPerPixel(code);
    LOADER loader{texture, mip, width, height, strips, {}};
    // S3TC data is stored in compressed blocks, which LayOut's copying by pixel columns and rows
    // cannot cut, so no layout is made for it.
    if (strips && !IsS3TCCode(code)) {
        loader.layout = ComputeStripLayout(width, height, MaxTextureSize());
        if (stripWidth)
            *stripWidth = loader.layout.stripWidth;
        if (stripCount)
            *stripCount = loader.layout.stripCount;
    }
    const bool supported = IsTextureFormatSupported(code);
    if (IsS3TCCode(code)) {
        texture.Load(code, pixels, width, height, mip);
    } else if (Is32Bit(code)) {
        loader.LoadPlainOrStrips(code, pixels, pitch);
    } else if (Is16Bit(code)) {
        // Strips in a supported 16-bit code keep their format and skip the widening; the other
        // 16-bit cases go through Widen16.
        if (supported && strips) {
            loader.LoadStrips(code, pixels, pitch);
            return;
        }
        const WORDS wide = Widen16(code, pixels, width, height, pitch);
        // The words are 32-bit by now, so strips need a matching 32-bit code for BytesPerPixel to
        // measure their rows correctly.
        const ITF stripCode = ItfHasAlpha(code) ? ITF_A8R8G8B8 : ITF_X8R8G8B8;
        if (strips)
            loader.LoadStrips(stripCode, wide.data(), width * 4);
        else
            texture.Load(code, wide.data(), width, height, mip);
    } else if (supported) {  // A8
        loader.LoadPlainOrStrips(code, pixels, pitch);
    } else {
        WORDS argb;
        // The caller's pitch is used up here; the strips below read the packed result at width *
        // 4.
        AlphaToARGB(width, height, pitch, static_cast<const std::uint8_t*>(pixels), argb);
        if (strips)
            loader.LoadStrips(ITF_A8R8G8B8, argb.data(), width * 4);
        else
            texture.Load(code, argb.data(), width, height, mip);
    }
}

}  // namespace RENDER
