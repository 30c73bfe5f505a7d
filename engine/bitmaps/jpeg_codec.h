#pragma once

// JPEG files through libjpeg (IJG 6b interface). The reader takes grey,
// colour and four-component images (the latter read as blue, green, red),
// always opaque; the writer stores colour images at the quality of the
// engine setting "jpegquality" (default 90, read at every write) with
// optimised Huffman tables.

#include "bitmaps/raster_codec_support.h"

class BITMAPI_JPEG : public BITMAPIO::SINGLE_FRAME_READER {
protected:
    void Decode(VFS::ISTREAM& stream, BITMAPIO::ONE_FRAME_HELPER& frame) override;
};

// Errors: the stream's exceptions pass; a library error raises
// BmpLoadingException "<full name>: error writing JPEG file".
class BITMAPO_JPEG : public BITMAPIO::BITMAPO {
public:
    void Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
               const BITMAPIO::PIXEL_BUFFER& pixels) override;
};
