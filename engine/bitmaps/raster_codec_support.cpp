/*
 * Holds the common frame handling and checks of the raster codecs. Read runs a codec's Decode on a
 * fresh frame and turns the two expected exception types into false, so the checks here report
 * trouble simply by raising. Decoders call them before allocating or filling pixels;
 * RequireWholeImage does the same job for writers.
 */
#include "bitmaps/raster_codec_support.h"

#include <algorithm>
#include <cstdarg>

#include "bitmaps/bitmap_exceptions.h"
#include "vfs/streams/streams.h"

namespace BITMAPIO {

void RaiseBmpLoading(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const CORE::STRING message = CORE::STRING().FormatV(format, args);
    // Done before the throw, which would skip it.
    va_end(args);
    OXLIN_THROW(BmpLoadingException(message));
}

bool SINGLE_FRAME_READER::Read(const GCPTR<VFS::ISTREAM>& stream) {
    // Set before Decode, because the checks below put name_ into their messages.
    name_ = stream->GetFullName();
    GCPTR<ONE_FRAME_HELPER> frame = new ONE_FRAME_HELPER();
    try {
        Decode(*stream, *frame);
    } catch (const CORE::IOException&) {
        // The half-filled frame has not been added to frames_, so a failed read leaves no partial
        // picture. Exceptions of other types pass on to the caller.
        return false;
    } catch (const BmpLoadingException&) {
        return false;
    }
    frames_.Add(GCPTR<ONE_FRAME3>(frame));
    succeeded_ = 1;
    return true;
}

void SINGLE_FRAME_READER::RequireSideLimit(long long width, long long height) const {
    if (!IsWithinSideLimit(width, height))
        RaiseBmpLoading("%s: image too large (%lldx%lld, at most %d pixels on a side)", name_.c_str(), width,
                        height, GetMaxBitmapSide());
}

void SINGLE_FRAME_READER::SizeFrame(ONE_FRAME_HELPER& frame, long long width, long long height) const {
    RequireSideLimit(width, height);
    // The casts to int run only after IsValidImageSize has accepted the size.
    if (!IsValidImageSize(width, height) || !frame.SetSize(static_cast<int>(width), static_cast<int>(height)))
        RaiseBmpLoading("%s: invalid image size (%lldx%lld)", name_.c_str(), width, height);
    // Pixels that a decoder does not write stay transparent black.
    std::fill(frame.PixelArray().begin(), frame.PixelArray().end(), 0u);
}

void SINGLE_FRAME_READER::RequireBytes(VFS::ISTREAM& stream, long long position, long long count) const {
    // With a 100-byte file and position 54, 46 bytes are left: a count of 46 passes, 47 is
    // refused. A position past the end gives a negative number, shown as 0 in the message.
    const long long available = static_cast<long long>(stream.GetSize()) - position;
    if (count > available)
        RaiseBmpLoading("%s: file too short (%lld bytes of image data expected, %lld present)", name_.c_str(),
                        count, std::max(available, 0LL));
}

void RequireWholeImage(const VFS::OSTREAM& stream, int width, int height, const PIXEL_BUFFER& pixels) {
    // Multiplied in 64 bits, since a product such as 65536 x 65536 does not fit an int.
    if (IsValidImageSize(width, height) && pixels.PixelCount() == static_cast<long long>(width) * height)
        return;
    RaiseBmpLoading("%s: %lld pixels do not make a %dx%d image", stream.GetFullName().c_str(),
                    static_cast<long long>(pixels.PixelCount()), width, height);
}

}  // namespace BITMAPIO
