#pragma once

// Loading the pictures of a texture-animation prototype: colour and alpha
// sequences opened through the image codecs, paired frame by frame into
// ARGB textures made by the current renderer; normal maps and cube maps go
// to the texture's own loaders.

#include <cstdint>

#include "core/text/strings.h"

class TEXTURE_ANIMATION;
struct TEXTURE_ANIMATION_DESC;

namespace TEXTURE_FRAMES {

// Loads the description's pictures, each name joined to folder, into a new
// container of the prototype. A picture that cannot be opened raises
// VFS::OpeningException; unsuitable formats and mismatched sizes are fatal
// errors naming picture and frame.
void LoadPrototype(TEXTURE_ANIMATION& prototype, const TEXTURE_ANIMATION_DESC& desc,
                   const CORE::STRING& folder);

// (R + 2 G + B) / 4 of an ARGB word.
inline std::uint32_t Luminance(std::uint32_t pixel) {
    return (((pixel >> 16) & 0xFF) + 2 * ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 4;
}
// out[i] = Luminance(alpha[i]) << 24 | color[i] & 0xFFFFFF.
void PairColorAlpha(const std::uint32_t* color, const std::uint32_t* alpha, std::uint32_t* out, int count);
// out[i] = Luminance(alpha[i]) << 24 | 0xFFFFFF.
void WhiteWithAlpha(const std::uint32_t* alpha, std::uint32_t* out, int count);
// The alpha picture sampled nearest-neighbour at width x height.
void ResampleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight, std::uint32_t* out,
                     int width, int height);

}  // namespace TEXTURE_FRAMES
