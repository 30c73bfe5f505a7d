#pragma once

// Pieces shared by the plain raster codecs (TGA, BMP, PNG, JPEG, GIF): the
// base of readers that deliver one ONE_FRAME_HELPER frame, the loading error,
// palette lookups and the size check of the writers.

#include <cstdint>

#include "bitmaps/bitmap.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace BITMAPIO {

// Raises BmpLoadingException with the formatted message.
[[noreturn]] void RaiseBmpLoading(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A reader of one frame. Read keeps the stream's full name, lets Decode fill
// the frame and adds it; a CORE::IOException or BmpLoadingException from
// Decode makes Read answer false.
class SINGLE_FRAME_READER : public BITMAPI3 {
public:
    bool Read(const GCPTR<VFS::ISTREAM>& stream) final;

protected:
    // Decodes the stream into the frame; errors leave by the exceptions above.
    virtual void Decode(VFS::ISTREAM& stream, ONE_FRAME_HELPER& frame) = 0;

    // Sizes the frame with every pixel 0; a size whose pixels would not fit
    // in memory is refused ("%s: invalid image size (%lldx%lld)"), and so is
    // one over the side limit (RequireSideLimit).
    void SizeFrame(ONE_FRAME_HELPER& frame, long long width, long long height) const;
    // Refuses a picture with a side over GetMaxBitmapSide ("%s: image too
    // large (%lldx%lld, at most %d pixels on a side)").
    void RequireSideLimit(long long width, long long height) const;
    // Refuses a file that cannot hold count more bytes after position (so a
    // short file with a large header size allocates nothing).
    void RequireBytes(VFS::ISTREAM& stream, long long position, long long count) const;
};

// The palette entry of index; an index outside the table is refused.
inline std::uint32_t PaletteEntry(const CORE::ARRAY<std::uint32_t>& palette, unsigned index,
                                  const CORE::STRING& name) {
    if (index >= static_cast<unsigned>(palette.Count()))
        RaiseBmpLoading("%s: colour index %u is outside the palette (%d entries)", name.c_str(), index,
                        palette.Count());
    return palette[static_cast<int>(index)];
}

// Opaque pixels of the common form.
inline std::uint32_t OpaqueRGB(unsigned red, unsigned green, unsigned blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}
inline std::uint32_t OpaqueGrey(unsigned grey) {
    return 0xFF000000u | grey * 0x010101u;
}

// Writers: the pixel buffer must hold exactly width x height pixels of a
// size that fits in memory, else BmpLoadingException names the stream.
void RequireWholeImage(const VFS::OSTREAM& stream, int width, int height, const PIXEL_BUFFER& pixels);

}  // namespace BITMAPIO
