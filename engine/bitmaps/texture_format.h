#pragma once

// ITF: the 32-bit code that names a pixel layout. Image codecs, the texture
// code and the renderers exchange pixel formats only as ITF codes.
//
// Plain layouts (top nibble not 0xF): four channel bytes, byte 3 first, each
// describing one field of the pixel from the most significant bits down:
// high nibble = channel tag (0 X ignored, 1 A, 2 R, 3 G, 4 B), low nibble =
// width in bits (0: no field).
// Compressed layouts (top nibble 0xF): when bits 20-23 are 1 the code is an
// S3TC layout with the DXT number in bits 16-19 and the alpha, red, green and
// blue widths of the decoded colour in bits 12-15, 8-11, 4-7 and 0-3.

#include <cstdint>

#include "core/containers/array.h"
#include "core/text/strings.h"

using ITF = std::uint32_t;

inline constexpr ITF ITF_R5G6B5 = 0x00253645;
inline constexpr ITF ITF_X1R5G5B5 = 0x01253545;
inline constexpr ITF ITF_X4R4G4B4 = 0x04243444;
inline constexpr ITF ITF_X8R8G8B8 = 0x08283848;
inline constexpr ITF ITF_X8B8G8R8 = 0x08483828;
inline constexpr ITF ITF_A1R5G5B5 = 0x11253545;
inline constexpr ITF ITF_A4R4G4B4 = 0x14243444;
inline constexpr ITF ITF_A8 = 0x18000000;
inline constexpr ITF ITF_A8R8G8B8 = 0x18283848;
inline constexpr ITF ITF_A8B8G8R8 = 0x18483828;

inline constexpr ITF S3TC_DXT1_A0R8G8B8 = 0xF0110888;
inline constexpr ITF S3TC_DXT3_A8R8G8B8 = 0xF0138888;
inline constexpr ITF S3TC_DXT5_A8R8G8B8 = 0xF0158888;

using ITF_ARRAY = CORE::ARRAY<ITF>;

// True for codes whose top nibble is 0xF.
inline constexpr bool ItfIsCompressed(ITF code) {
    return (code >> 28) == 0xF;
}
// True for compressed codes whose bits 20-23 are 1.
inline constexpr bool ItfIsS3TC(ITF code) {
    return ItfIsCompressed(code) && ((code >> 20) & 0xF) == 1;
}
// ITF_A8R8G8B8 or ITF_X8R8G8B8: the two formats every consumer accepts.
inline constexpr bool ItfIsGeneric(ITF code) {
    return code == ITF_A8R8G8B8 || code == ITF_X8R8G8B8;
}

// Compressed: the alpha width (bits 12-15) is not 0. Plain: the first byte
// from byte 3 down whose tag is alpha decides by its width; none gives false.
bool ItfHasAlpha(ITF code);
// Plain: every alpha byte becomes an ignored-bits byte of the same width.
// Compressed: 0.
ITF ItfWithoutAlpha(ITF code);
// ItfHasAlpha of the list's first code; the list must not be empty.
bool FirstItfHasAlpha(const ITF_ARRAY& codes);
// "ITF_A8R8G8B8", "S3TC_DXT3_A8R8G8B8", "COMPRESSED_123456"; an unknown
// channel tag t is written "?t".
CORE::STRING GetItfName(ITF code);
// The layout of one of the ten known plain codes; false (outputs untouched)
// for any other code.
bool GetItfPixelLayout(ITF code, int& bitsPerPixel, std::uint32_t& alphaMask, std::uint32_t& redMask,
                       std::uint32_t& greenMask, std::uint32_t& blueMask);
// The known plain code of exactly this layout; any other layout is a fatal
// error ("EncodeITF: ...").
ITF EncodeITF(int bitsPerPixel, std::uint32_t alphaMask, std::uint32_t redMask, std::uint32_t greenMask,
              std::uint32_t blueMask);
