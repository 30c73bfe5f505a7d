#pragma once

#include <cstddef>
#include <cstdint>

namespace BITMAPIO {

// A run of pixel data: {first byte, one past the last}. Handed to writers as
// width x height 32-bit pixels in the common form (alpha in the top byte,
// top row first); frames hand out the data of any stored format this way.
struct PIXEL_BUFFER {
    const void* first = nullptr;
    const void* end = nullptr;

    PIXEL_BUFFER() = default;
    PIXEL_BUFFER(const void* begin, const void* finish) : first(begin), end(finish) {}
    // A buffer over count 32-bit pixels.
    PIXEL_BUFFER(const std::uint32_t* pixels, std::ptrdiff_t count) : first(pixels), end(pixels + count) {}

    std::ptrdiff_t ByteCount() const {
        return static_cast<const unsigned char*>(end) - static_cast<const unsigned char*>(first);
    }
    // Whole 32-bit pixels in the buffer (the byte count rounded down to 4).
    std::ptrdiff_t PixelCount() const { return ByteCount() / 4; }
    const std::uint32_t* Pixels() const { return static_cast<const std::uint32_t*>(first); }
    const unsigned char* Bytes() const { return static_cast<const unsigned char*>(first); }
    bool IsNull() const { return first == nullptr; }
};

}  // namespace BITMAPIO
