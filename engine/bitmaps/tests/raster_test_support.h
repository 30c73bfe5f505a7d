#pragma once

// Helpers of the raster codec tests (TGA, BMP, PNG, JPEG, GIF, IFL): opening
// memory files as images and building little-endian fields.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap_test_support.h"
#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/codec_registry.h"

namespace BITMAPS_TEST {

using PIXELS = std::vector<std::uint32_t>;

struct IMAGE {
    int width = 0;
    int height = 0;
    PIXELS pixels;
};

inline IMAGE FrameImage(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) {
    IMAGE image;
    image.width = frame->GetWidth();
    image.height = frame->GetHeight();
    image.pixels = Words(frame->GetPixels(ITF_X8R8G8B8));
    return image;
}

// Stores the bytes as a memory file and opens it as an image (frame 0).
inline IMAGE ReadImage(const std::string& path, const BYTES& bytes) {
    WriteMemFile(path, bytes);
    GCPTR<BITMAPIO::BITMAPI3> reader = BITMAPIO::OpenBitmapFile3(path.c_str());
    EXPECT_EQ(reader->GetFrameCount(), 1);
    return FrameImage(reader->GetFrame(0));
}

// True when the bytes stored under path open as no image at all.
inline bool IsRefused(const std::string& path, const BYTES& bytes) {
    WriteMemFile(path, bytes);
    try {
        BITMAPIO::OpenBitmapFile3(path.c_str());
    } catch (const BITMAPIO::UnknownBitmapFormat&) {
        return true;
    }
    return false;
}

inline void PutLE16(BYTES& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

inline void Append(BYTES& out, const BYTES& more) {
    out.insert(out.end(), more.begin(), more.end());
}

inline void WriteImage(const std::string& path, int width, int height, const PIXELS& pixels) {
    BITMAPIO::WriteBitmapFile(
        path.c_str(), width, height,
        BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
}

}  // namespace BITMAPS_TEST
