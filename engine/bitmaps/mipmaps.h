#pragma once

// Mipmap chains and resampling of 32-bit images in the common form (alpha in
// the top byte), for the texture loaders.
//
// Filter flag: 0 selects the packed integer averages (avg2, avg4), any other
// value the floating-point filters. The engine setting "fastmips" (read once
// per run) forces 0 in every chain.

#include <cstdint>

#include "bitmaps/pixel_buffer.h"
#include "core/containers/array.h"

// The packed average of two pixels: every byte halved (its low bit dropped)
// and then added, so the result rounds down and two odd bytes lose 1.
inline std::uint32_t PackedAverage2(std::uint32_t x, std::uint32_t y) {
    return ((x >> 1) & 0x7F7F7F7Fu) + ((y >> 1) & 0x7F7F7F7Fu);
}
// The packed average of a 2 x 2 square (a top-left, b top-right, c bottom-
// left, d bottom-right): the diagonal pairs first.
inline std::uint32_t PackedAverage4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return PackedAverage2(PackedAverage2(a, d), PackedAverage2(b, c));
}

// Builds every level of the image, largest first, packed one after the other
// in out. Level 0 is the image resampled to the nearest powers of two of
// its size (outWidth x outHeight); each next level halves each side above 1
// until 1 x 1. False (outputs untouched) when a size is below 1, the buffer
// holds fewer than width x height pixels, or the chain would not fit an ARRAY.
bool BuildMipChain(int width, int height, const BITMAPIO::PIXEL_BUFFER& pixels, int& levelCount,
                   int& outWidth, int& outHeight, CORE::ARRAY<std::uint32_t>& out, int filter);

// Resamples source (sourceWidth x sourceHeight) into destination. Exactly
// half each way: 2 x 2 means; exactly a quarter: packed 4 x 4 means (any
// filter); otherwise neighbourhood means, or bilinear interpolation when the
// image grows both ways.
void ResamplePixels(int sourceWidth, int sourceHeight, const std::uint32_t* source, int destinationWidth,
                    int destinationHeight, std::uint32_t* destination, int filter);

// Forgets the kept "fastmips" value: the next chain reads the setting again.
void RereadFastMipsSetting();
