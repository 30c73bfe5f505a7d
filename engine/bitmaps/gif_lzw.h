#pragma once

// The LZW decoder of GIF image data: variable-width codes (least significant
// bit first) taken from the data sub-blocks, turned into pixel indices.

#include <cstdint>

#include "core/text/strings.h"

namespace BITMAPIO {

class STREAM_BYTE_READER;

// Receives the decoded pixel indices in order.
class GIF_INDEX_SINK {
public:
    virtual void Put(unsigned index) = 0;

protected:
    ~GIF_INDEX_SINK() = default;
};

// Decodes the sub-blocks that follow the code-size byte (codeSize, 2 to 9)
// until the end code or a sub-block of length 0. A code stream whose
// strings would not fit the 4096-entry stack raises BmpLoadingException
// ("<name>: invalid GIF file: bad LZW data"); a short file raises the
// stream's CORE::IOException.
void DecodeGifLzw(STREAM_BYTE_READER& in, int codeSize, GIF_INDEX_SINK& sink, const CORE::STRING& name);

}  // namespace BITMAPIO
