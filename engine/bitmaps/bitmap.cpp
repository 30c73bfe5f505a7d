/*
 * Holds the size rules shared by the image codecs, the default frame access of readers, and a
 * frame backed by one pixel array. The adapter at the end serves callers of the older interface:
 * it picks a generic format from a newer frame and copies the pixels into a new object.
 */
#include "bitmaps/bitmap.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "bitmaps/bitmap_exceptions.h"
#include "core/runtime/settings.h"
#include "vfs/streams/streams.h"

namespace BITMAPIO {

// Each side is bounded before the product is formed, so the product fits a long long. The area
// limit is 536,870,911 pixels: 23170 x 23170 passes and 23171 x 23171 does not.
bool IsValidImageSize(long long width, long long height) {
    return width >= 0 && height >= 0 && width <= INT_MAX && height <= INT_MAX &&
           width * height <= INT_MAX / 4;
}

int GetMaxBitmapSide() {
    constexpr int kDefaultMaxSide = 16384;
    const int side = CORE::GetIntSetting("maxbitmapside", kDefaultMaxSide);
    return side > 0 ? side : kDefaultMaxSide;
}

// Only the upper bound is tested; a negative side passes here and is refused by IsValidImageSize.
bool IsWithinSideLimit(long long width, long long height) {
    const int side = GetMaxBitmapSide();
    return width <= side && height <= side;
}

int BITMAPI3::GetFrameCount() {
    return frames_.Count();
}

GCPTR<ONE_FRAME3> BITMAPI3::GetFrame(int index) {
    return frames_[index];
}

CORE::STRING BITMAPI3::GetName() {
    return name_;
}

const ITF_ARRAY& ONE_FRAME_HELPER::GetFormats() {
    static const ITF_ARRAY formats{ITF_X8R8G8B8};
    return formats;
}

PIXEL_BUFFER ONE_FRAME_HELPER::GetPixels(ITF) {
    return PIXEL_BUFFER(pixels_.data(), pixels_.Count());
}

bool ONE_FRAME_HELPER::SetSize(int width, int height) {
    if (!IsValidImageSize(width, height))
        return false;
    pixels_.Resize(width * height);
    width_ = width;
    height_ = height;
    return true;
}

bool BITMAP_READER3_WRAPPER::Read(const GCPTR<VFS::ISTREAM>&) {
    return false;
}

GCPTR<ONE_FRAME> BITMAP_READER3_WRAPPER::GetFrame(int index) {
    GCPTR<ONE_FRAME3> frame = reader_->GetFrame(index);
    const ITF_ARRAY& formats = frame->GetFormats();
    // The search runs backwards, and base() points one past the match, which is why the code is
    // read from generic[-1]. Without a match base() equals begin(), the case that throws.
    const ITF* generic = std::find_if(std::make_reverse_iterator(formats.end()),
                                      std::make_reverse_iterator(formats.begin()), ItfIsGeneric)
                             .base();
    if (generic == formats.begin()) {
        OXLIN_THROW(UnsupportedTextureInternalFormat(CORE::STRING().Format(
            "%s: none of generic formats (ARGB32 or RGB32) was found\n", GetName().c_str())));
    }
    const ITF code = generic[-1];
    GCPTR<ONE_FRAME> result = new ONE_FRAME();
    result->width = frame->GetWidth();
    result->height = frame->GetHeight();
    const long long wanted = IsValidImageSize(result->width, result->height)
                                 ? static_cast<long long>(result->width) * result->height
                                 : 0;
    result->pixels.Resize(static_cast<int>(wanted));
    // A frame never holds fewer pixels than its size; should one, the rest stays black.
    const PIXEL_BUFFER pixels = frame->GetPixels(code);
    const long long copied = std::min<long long>(wanted, pixels.PixelCount());
    // With nothing to copy the source pointer may be null, which memcpy must not be given even for
    // length 0.
    if (copied > 0)
        std::memcpy(result->pixels.data(), pixels.first, static_cast<std::size_t>(copied) * 4);
    if (copied < wanted)
        std::fill(result->pixels.begin() + copied, result->pixels.end(), 0u);
    return result;
}

}  // namespace BITMAPIO
