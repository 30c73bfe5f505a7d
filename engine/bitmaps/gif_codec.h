#pragma once

// GIF files (87a and 89a): the first image of the file, decoded with the
// engine's LZW decoder, every pixel opaque (transparency and the other
// extensions are ignored). There is no GIF writer.

#include "bitmaps/raster_codec_support.h"

class BITMAPI_GIF : public BITMAPIO::SINGLE_FRAME_READER {
protected:
    void Decode(VFS::ISTREAM& stream, BITMAPIO::ONE_FRAME_HELPER& frame) override;
};
