#pragma once

// PNG files through libpng. Every PNG reads as 8-bit blue, green, red,
// alpha: palettes, grey and low bit depths are expanded, 16-bit channels
// reduced to 8 bits, a transparency chunk becomes alpha, images without
// alpha get 255, and a gamma chunk is corrected to a screen gamma of 2.2.
// The writer stores 8-bit colour-with-alpha images.
//
// The libraries reach the engine's stream through their own client
// pointers; their errors jump back out of the library (longjmp) before the
// exception is raised.

#include "bitmaps/raster_codec_support.h"

class BITMAPI_PNG : public BITMAPIO::SINGLE_FRAME_READER {
protected:
    void Decode(VFS::ISTREAM& stream, BITMAPIO::ONE_FRAME_HELPER& frame) override;
};

// Errors: the stream's CORE::IOException passes; a library error raises
// VFS::OpeningException "<full name>: <library message>".
class BITMAPO_PNG : public BITMAPIO::BITMAPO {
public:
    void Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
               const BITMAPIO::PIXEL_BUFFER& pixels) override;
};
