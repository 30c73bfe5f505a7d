#pragma once

// TGA (Truevision Targa) files: the reader takes 8-bit colour-mapped and
// grey, 16-, 24- and 32-bit true-colour images, plain or run-length coded,
// in any of the four orientations; the writer stores 24-bit plain images,
// rows bottom-up (the alpha byte is dropped).

#include "bitmaps/raster_codec_support.h"

class BITMAPI_TGA : public BITMAPIO::SINGLE_FRAME_READER {
protected:
    void Decode(VFS::ISTREAM& stream, BITMAPIO::ONE_FRAME_HELPER& frame) override;
};

// The 18-byte header (type 2, depth 24, descriptor 0), then the rows from
// the last to the first as blue, green, red, in one write. Sizes above
// 65535 do not fit the header and are refused (BmpLoadingException).
class BITMAPO_TGA : public BITMAPIO::BITMAPO {
public:
    void Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
               const BITMAPIO::PIXEL_BUFFER& pixels) override;
};
