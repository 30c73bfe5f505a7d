#pragma once

// BMP (Windows device-independent bitmap) files with the 40-byte information
// header: the reader takes 8-bit paletted, 16-bit (5-5-5, or 5-6-5 by bit
// fields), 24-bit and 32-bit uncompressed images, bottom-up or top-down; the
// writer stores 32-bit images, rows bottom-up, alpha bytes kept.

#include "bitmaps/raster_codec_support.h"

class BITMAPI_BMP : public BITMAPIO::SINGLE_FRAME_READER {
protected:
    void Decode(VFS::ISTREAM& stream, BITMAPIO::ONE_FRAME_HELPER& frame) override;
};

// The 54 header bytes, then the rows from the last to the first, each pixel
// as its four bytes blue, green, red, alpha.
class BITMAPO_BMP : public BITMAPIO::BITMAPO {
public:
    void Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
               const BITMAPIO::PIXEL_BUFFER& pixels) override;
};
