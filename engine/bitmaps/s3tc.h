#pragma once

// Software decoder of S3TC (DXT1, DXT3, DXT5) texture data into 32-bit
// pixels in the common form (alpha in the top byte, top row first).
//
// The data is 4 x 4 pixel blocks in row order, ceil(W/4) blocks per block
// row: 8 bytes per block for DXT1 (colour part), 16 for DXT3 (explicit alpha
// part, colour part) and DXT5 (interpolated alpha part, colour part).

#include <cstdint>

#include "bitmaps/texture_format.h"
#include "core/containers/array.h"

enum class S3TC_KIND { DXT1, DXT3, DXT5 };

// S3TC_DXT3_A8R8G8B8 gives DXT3, S3TC_DXT5_A8R8G8B8 DXT5, any other code DXT1.
S3TC_KIND S3TCKindOf(ITF code);
// 8 for DXT1, 16 for DXT3 and DXT5.
int S3TCBlockBytes(S3TC_KIND kind);
// Bytes of S3TC data of a width x height image; -1 for a negative size or
// one whose data or decoded pixels would not fit an int byte count.
int S3TCDataSize(S3TC_KIND kind, int width, int height);
// ITF_X8R8G8B8 for DXT1 data, ITF_A8R8G8B8 for DXT3 and DXT5.
ITF S3TCDecodedFormat(ITF code);

// Sizes destination to width x height x 4 bytes and decodes the data into
// it; the code chooses the kind (S3TCKindOf). False, with the destination
// left alone, when the size is refused by S3TCDataSize or sourceSize holds
// fewer bytes than the blocks need.
bool DecodeS3TCToARGB(int width, int height, ITF code, const void* source, int sourceSize,
                      CORE::ARRAY<unsigned char>& destination);

// The block loop: reads S3TCDataSize bytes of source and writes the width x
// height pixels (row pitch width). DXT1 pixels get alpha 0xFF.
void DecodeS3TCBlocks(S3TC_KIND kind, int width, int height, const unsigned char* source,
                      std::uint32_t* destination);

// The four colours of a colour part (alpha byte 0xFF). Colour 0 above colour
// 1: the two thirds points, rounded; otherwise the rounded-down middle and
// magenta.
void DecodeS3TCColorPalette(const unsigned char* colorPart, std::uint32_t colors[4]);
// The eight alphas of a DXT5 alpha part.
void DecodeDXT5AlphaPalette(const unsigned char* alphaPart, std::uint32_t alphas[8]);
