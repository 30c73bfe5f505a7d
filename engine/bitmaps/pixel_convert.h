#pragma once

// Conversion of rows of 32-bit pixels (common form, alpha in the top byte)
// to and from the 16-bit layouts ITF_R5G6B5, ITF_X4R4G4B4, ITF_A1R5G5B5 and
// ITF_A4R4G4B4. Pitches are in bytes; each of the height rows converts width
// pixels. Another code is a fatal error ("<name>: unknown 16-bit texture
// format ...").

#include <cstdint>

#include "bitmaps/texture_format.h"

// Each channel cut to its top bits.
void Convert32To16(ITF code, const void* source, void* destination, int width, int height, int sourcePitch,
                   int destinationPitch);
// Each field moved to the top of its byte, the low bits 0; layouts without
// alpha give alpha 0, A1R5G5B5 gives alpha 0x80 when its bit is set.
void Convert16To32(ITF code, const void* source, void* destination, int width, int height, int sourcePitch,
                   int destinationPitch);

// One pixel of each direction.
std::uint16_t Pixel32To16(ITF code, std::uint32_t pixel);
std::uint32_t Pixel16To32(ITF code, std::uint16_t value);
