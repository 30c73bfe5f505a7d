#pragma once

// The pixel work of movie capture: the stretch table that maps every movie
// pixel of a PAL or NTSC picture to four frame pixels with their weights,
// the bilinear blend, and the conversion of a frame (32-bit ARGB, top row
// first) into a movie picture.

#include <cstdint>

#include "core/containers/array.h"

namespace CAPTURE {

struct STRETCH_ELEMENT {
    int source = 0;  // index of the upper-left frame pixel
    float fx = 0;
    float fy = 0;
};

using STRETCH_TABLE = CORE::ARRAY<STRETCH_ELEMENT>;

// One entry per movie pixel, bottom movie row first. The frame must be at
// least 2 x 2 and the movie at least 2 x 2: every entry's right and lower
// neighbours then lie inside the frame.
void BuildStretchTable(STRETCH_TABLE& table, int frameWidth, int frameHeight, int movieWidth,
                       int movieHeight);

// The weighted mean of four pixels (a upper left, b upper right, c lower
// left, d lower right) per colour channel, truncated; alpha 0.
std::uint32_t BlendBilinear(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, float fx,
                            float fy);

// Bytes of one row of a picture: 24-bit rows are padded to 4 bytes.
int PictureRowBytes(int width, int bits);

struct PICTURE_LAYOUT {
    int width = 0;
    int height = 0;
    int bits = 24;         // 24 (blue, green, red) or 32 (as read)
    bool bottomUp = true;  // the last frame row first, as AVI frames are stored
    int ImageBytes() const { return PictureRowBytes(width, bits) * height; }
};

// Fills out (layout.ImageBytes() bytes) from the frame: copied when the
// table is null (the frame has the picture's size), else stretched through
// the table, whose entries come bottom row first.
void ConvertFrame(const std::uint32_t* frame, int frameWidth, const PICTURE_LAYOUT& layout,
                  const STRETCH_TABLE* table, std::uint8_t* out);

}  // namespace CAPTURE
