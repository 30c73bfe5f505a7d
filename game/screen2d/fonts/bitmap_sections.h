#pragma once

// BITMAP_SECTION: a counted top-down memory bitmap whose pixel layout is an
// ITF code, so its rows can go to a render texture without conversion. It
// keeps the row rules of a device-independent bitmap: rows padded to 4
// bytes, 8-bit widths rounded up to 4 pixels and 16-bit widths to 2; 8-bit
// sections carry a grey palette, 16-bit and non-ARGB 32-bit layouts their
// channel masks.

#include <cstdint>
#include <memory>

#include "bitmaps/texture_format.h"
#include "core/runtime/referenceable.h"

class BITMAP_SECTION : public REFERENCEABLE {
public:
    static constexpr ITF kNoFormat = 0xFFFFFFFFu;
    // The two encodings of the colour description.
    static constexpr int kPlainRgb = 0;
    static constexpr int kBitFields = 3;

    struct SIZE {
        int cx = 0;
        int cy = 0;
        bool operator==(const SIZE&) const = default;
    };
    struct RGBQUAD {
        std::uint8_t blue;
        std::uint8_t green;
        std::uint8_t red;
        std::uint8_t reserved;
    };
    // How the section describes its pixels (the header of the bitmap).
    struct DESCRIPTION {
        int width = 0;
        int height = 0;  // negative: the first row in memory is the top row
        int bitCount = 0;
        int compression = kPlainRgb;
        std::uint32_t masks[3] = {};  // red, green, blue (bit fields only)
        int xPixelsPerMeter = 0;
        int yPixelsPerMeter = 0;
        const RGBQUAD* palette = nullptr;  // the grey palette of 8-bit sections
    };
    // The pixels as rows of PIXEL: the first pixel, the end (first + height x
    // pitch rounded down to 4, plus 4 bytes, all inside the section) and the
    // pitch in bytes.
    template <class PIXEL>
    struct CONTENCE {
        PIXEL* first;
        PIXEL* end;
        int pitch;
    };

    // An empty section.
    BITMAP_SECTION() = default;
    // A section created at once; raises CORE::Exception when it cannot be made.
    BITMAP_SECTION(ITF format, SIZE size);
    ~BITMAP_SECTION() override = default;

    // Makes the pixels of that layout and size (replacing any). On failure
    // (unknown layout, empty or oversized) answers false: the section has no
    // pixels and keeps its format.
    bool Create(ITF format, SIZE size);
    // Drops the pixels; the format becomes kNoFormat.
    void Free();
    bool IsValid() const { return pixels_ != nullptr && format_ != kNoFormat; }

    // Width and height as made, and the row pitch in bytes; 0 without pixels.
    void GetSize(SIZE& size, int& pitch) const;
    SIZE GetSize() const;
    int GetPitch() const;
    ITF GetFormat() const { return format_; }
    const DESCRIPTION& GetDescription() const { return description_; }
    std::uint8_t* GetPixels() const { return pixels_.get(); }

    // Makes the section again at that size in its format, unless the size is
    // the current one; when that fails, once more at the old size (whose
    // result is answered).
    bool Resize(SIZE size);
    // Resize to the larger of current and minimum in each dimension, when
    // either grows.
    bool Grow(SIZE minimum);

    template <class PIXEL>
    CONTENCE<PIXEL> GetContence() const {
        const RAW_CONTENCE raw = RawContence(static_cast<int>(sizeof(PIXEL)));
        return {reinterpret_cast<PIXEL*>(raw.first), reinterpret_cast<PIXEL*>(raw.end), raw.pitch};
    }

    // The shared grey palette: entry i is blue i, green i, red i.
    static const RGBQUAD* GreyPalette();

private:
    struct RAW_CONTENCE {
        std::uint8_t* first;
        std::uint8_t* end;
        int pitch;
    };
    RAW_CONTENCE RawContence(int pixelSize) const;

    std::unique_ptr<std::uint8_t[]> pixels_;
    ITF format_ = kNoFormat;
    DESCRIPTION description_;
    int pitch_ = 0;
};
