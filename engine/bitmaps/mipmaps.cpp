/*
 * Resamples 32-bit images and stacks the results into a mip chain. BuildMipChain brings the image
 * to power-of-two sides, copies it to the front of out and derives each further level from the one
 * before, so a level inherits the rounding of its predecessors. ResamplePixels picks the exact
 * half, exact quarter or general routine from the sizes; these read through IMAGE and write
 * through ForEachPixel. The only state kept between calls is the fastmips setting.
 */
#include "bitmaps/mipmaps.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/maths/color.h"
#include "core/maths/power_of_two.h"
#include "core/runtime/settings.h"

namespace {

// -1: not read yet.
int fastMips = -1;

bool FastMips() {
    if (fastMips < 0)
        fastMips = CORE::GetBoolSetting("fastmips", 0) ? 1 : 0;
    return fastMips != 0;
}

// A pixel as four floats, each byte times 1/255.
struct FCOLOR {
    float a = 0, r = 0, g = 0, b = 0;

    static FCOLOR From(std::uint32_t p) {
        constexpr float kScale = 0.0039215684f;
        return {static_cast<float>(p >> 24) * kScale, static_cast<float>((p >> 16) & 0xFF) * kScale,
                static_cast<float>((p >> 8) & 0xFF) * kScale, static_cast<float>(p & 0xFF) * kScale};
    }
    FCOLOR& operator+=(const FCOLOR& o) {
        a += o.a;
        r += o.r;
        g += o.g;
        b += o.b;
        return *this;
    }
    FCOLOR Scaled(float s) const { return {a * s, r * s, g * s, b * s}; }
    std::uint32_t ToARGB() const { return ColorToARGB(r, g, b, a); }
};

// p * (1 - f) + q * f per channel.
FCOLOR Lerp(const FCOLOR& p, const FCOLOR& q, float f) {
    FCOLOR result = p.Scaled(1.0f - f);
    result += q.Scaled(f);
    return result;
}

// A view of pixels it does not own: width words per row, no padding. At checks no bounds, so
// callers must keep row and column inside the image.
struct IMAGE {
    int width, height;
    const std::uint32_t* pixels;

    std::uint32_t At(int row, int column) const {
        return pixels[static_cast<std::ptrdiff_t>(row) * width + column];
    }
    // Packed average of the 2 x 2 square whose top-left pixel is (row, column).
    std::uint32_t Square(int row, int column) const {
        // Needs one more row and column after the given pixel. Dropping the low bits shows in
        // bright areas: four bytes of 255 give 127 + 127 = 254 in the first round and 254 again in
        // the second.
        return PackedAverage4(At(row, column), At(row, column + 1), At(row + 1, column),
                              At(row + 1, column + 1));
    }
    // Float mean of the rows first..last and columns first..last.
    std::uint32_t Mean(int firstRow, int lastRow, int firstColumn, int lastColumn) const {
        FCOLOR sum;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                sum += FCOLOR::From(At(row, column));
        }
        // Both ends are included, hence the + 1: rows 2..3 and columns 4..5 make 4 pixels.
        const int count = (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
        return sum.Scaled(1.0f / static_cast<float>(count)).ToARGB();
    }
};

template <class PIXEL>
void ForEachPixel(int width, int height, std::uint32_t* destination, PIXEL pixel) {
    for (int i = 0; i < height; ++i) {
        std::uint32_t* row = destination + static_cast<std::ptrdiff_t>(i) * width;
        for (int j = 0; j < width; ++j) row[j] = pixel(i, j);
    }
}

void Halve(const IMAGE& source, int width, int height, std::uint32_t* destination, int filter) {
    if (filter == 0) {
        ForEachPixel(width, height, destination, [&](int i, int j) { return source.Square(2 * i, 2 * j); });
    } else {
        ForEachPixel(width, height, destination,
                     [&](int i, int j) { return source.Mean(2 * i, 2 * i + 1, 2 * j, 2 * j + 1); });
    }
}

void Quarter(const IMAGE& source, int width, int height, std::uint32_t* destination) {
    ForEachPixel(width, height, destination, [&](int i, int j) {
        // The 4 x 4 block is averaged as four 2 x 2 squares and then once more. Destination pixel
        // (1, 2) covers rows 4..7 and columns 8..11.
        const int row = 4 * i, column = 4 * j;
        return PackedAverage4(source.Square(row, column), source.Square(row, column + 2),
                              source.Square(row + 2, column), source.Square(row + 2, column + 2));
    });
}

// Any other ratio: each destination pixel looks at the source pixel its
// scaled position falls on and the next row and column.
void ResampleGeneral(const IMAGE& source, int width, int height, std::uint32_t* destination, int filter) {
    // Maps first pixel to first and last to last: 3 columns enlarged to 4 give fx = 2/3 and
    // positions 0, 0.67, 1.33 and 2. A single destination column would divide by zero; it has only
    // j = 0, so it starts at column 0 whatever fx is.
    const float fx = width < 2 ? static_cast<float>(source.width - 1)
                               : static_cast<float>(source.width - 1) / static_cast<float>(width - 1);
    const float fy = height < 2 ? static_cast<float>(source.height - 1)
                                : static_cast<float>(source.height - 1) / static_cast<float>(height - 1);
    const int lastRow = source.height - 1, lastColumn = source.width - 1;
    // Both sides must grow: an unchanged side above 1 gives a factor of exactly 1 and leads to the
    // averages below.
    const bool enlarging = fx < 1.0f && fy < 1.0f;
    ForEachPixel(width, height, destination, [&](int i, int j) -> std::uint32_t {
        const float y = fy * static_cast<float>(i), x = fx * static_cast<float>(j);
        // Truncation takes the pixel at or before the position; min keeps float rounding from
        // stepping past the last one.
        const int m = std::min(static_cast<int>(y), lastRow);
        const int t = std::min(static_cast<int>(x), lastColumn);
        const bool hasNextRow = m + 1 <= lastRow, hasNextColumn = t + 1 <= lastColumn;
        const int nextRow = hasNextRow ? m + 1 : lastRow;
        const int nextColumn = hasNextColumn ? t + 1 : lastColumn;
        if (enlarging) {
            const float dx = x - static_cast<float>(t), dy = y - static_cast<float>(m);
            const FCOLOR top =
                Lerp(FCOLOR::From(source.At(m, t)), FCOLOR::From(source.At(m, nextColumn)), dx);
            const FCOLOR bottom =
                Lerp(FCOLOR::From(source.At(nextRow, t)), FCOLOR::From(source.At(nextRow, nextColumn)), dx);
            return Lerp(top, bottom, dy).ToARGB();
        }
        if (filter != 0)
            return source.Mean(m, nextRow, t, nextColumn);
        // Square reads a full 2 x 2 block, so the last row and column need their own cases to stay
        // inside the image.
        if (hasNextRow && hasNextColumn)
            return source.Square(m, t);
        if (hasNextColumn)
            return PackedAverage2(source.At(m, t), source.At(m, t + 1));
        if (hasNextRow)
            return PackedAverage2(source.At(m, t), source.At(m + 1, t));
        return source.At(m, t);
    });
}

}  // namespace

void RereadFastMipsSetting() {
    fastMips = -1;
}

void ResamplePixels(int sourceWidth, int sourceHeight, const std::uint32_t* source, int destinationWidth,
                    int destinationHeight, std::uint32_t* destination, int filter) {
    const IMAGE image{sourceWidth, sourceHeight, source};
    // Both sides must match the ratio: 4 x 1 to 2 x 1 takes the general path, since 1 is not 2 *
    // 1. Equal sizes above 1 x 1 are not copied there but averaged with their neighbours;
    // BuildMipChain avoids this by resampling level 0 only when a side changes.
    if (sourceWidth == 2 * destinationWidth && sourceHeight == 2 * destinationHeight)
        Halve(image, destinationWidth, destinationHeight, destination, filter);
    else if (sourceWidth == 4 * destinationWidth && sourceHeight == 4 * destinationHeight)
        Quarter(image, destinationWidth, destinationHeight, destination);
    else
        ResampleGeneral(image, destinationWidth, destinationHeight, destination, filter);
}

bool BuildMipChain(int width, int height, const BITMAPIO::PIXEL_BUFFER& pixels, int& levelCount,
                   int& outWidth, int& outHeight, CORE::ARRAY<std::uint32_t>& out, int filter) {
    if (width < 1 || height < 1)
        return false;
    if (pixels.PixelCount() < static_cast<long long>(width) * height)
        return false;
    const int w0 = CORE::RoundToPowerOfTwo(width), h0 = CORE::RoundToPowerOfTwo(height);
    // This is the byte size of the Resize of out below, which must fit an int: 16384 x 8192 needs
    // 1073741824 bytes and passes, 16384 x 16384 needs 2147483648 and is refused.
    if (static_cast<long long>(w0) * h0 * 2 * 4 > INT_MAX)
        return false;
    outWidth = w0;
    outHeight = h0;
    if (FastMips())
        filter = 0;

    const std::uint32_t* level0 = pixels.Pixels();
    CORE::ARRAY<std::uint32_t> resampled;
    if (w0 != width || h0 != height) {
        resampled.Resize(w0 * h0);
        ResamplePixels(width, height, level0, w0, h0, resampled.data(), filter);
        level0 = resampled.data();
    }

    // Twice level 0 is enough even for a one-pixel-high image: 4 x 1 needs 4 + 2 + 1 = 7 of 8
    // words. The array must not be resized inside the loop, because level and next point into it.
    out.Resize(2 * w0 * h0);
    std::memcpy(out.data(), level0, static_cast<std::size_t>(w0) * h0 * 4);
    levelCount = 1;
    int w = w0, h = h0;
    std::uint32_t* level = out.data();
    while (w > 1 || h > 1) {
        const int nextWidth = w > 1 ? w / 2 : 1, nextHeight = h > 1 ? h / 2 : 1;
        std::uint32_t* next = level + static_cast<std::ptrdiff_t>(w) * h;
        ResamplePixels(w, h, level, nextWidth, nextHeight, next, filter);
        level = next;
        w = nextWidth;
        h = nextHeight;
        ++levelCount;
    }
    // level now points at the 1 x 1 level, so its offset plus one is the chain's length: for 4 x
    // 4, 16 + 4 + 1 = 21 words.
    out.Resize(static_cast<int>(level - out.data()) + 1);
    return true;
}
