#pragma once

// The interfaces every image codec implements: readers (BITMAPI3) that
// decode a whole stream into frames (ONE_FRAME3), writers (BITMAPO), and
// sniffers (BITMAP_SNIFFER) that recognise a file by its first bytes; plus
// the older reader interface (BITMAPI, ONE_FRAME) that a few callers use.
//
// Pixels of the generic formats are 32-bit words with alpha in the top byte
// (red 16-23, green 8-15, blue 0-7), rows top first, width pixels per row.

#include <cstdint>

#include "bitmaps/pixel_buffer.h"
#include "bitmaps/texture_format.h"
#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace BITMAPIO {

// True when a width x height image of 32-bit pixels has an int byte count
// (both sizes at least 0). Codecs refuse other sizes before allocating.
bool IsValidImageSize(long long width, long long height);

// The longest side a picture read from a file may have: the setting
// "maxbitmapside", 16,384 (beyond every texture of the engine) when it is
// unset or not positive. Readers refuse longer sides before allocating.
int GetMaxBitmapSide();
// True when neither side is longer than GetMaxBitmapSide.
bool IsWithinSideLimit(long long width, long long height);

// One decoded image, offering its pixels in one or more ITF formats.
class ONE_FRAME3 : public REFERENCEABLE {
public:
    // The 32-bit value stored with that format; 0 when absent or none.
    virtual std::uint32_t GetFormatValue(ITF code) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // The formats the frame can give its pixels in, in the frame's order.
    virtual const ITF_ARRAY& GetFormats() = 0;
    // The data of that format; both pointers null when it is not offered.
    virtual PIXEL_BUFFER GetPixels(ITF code) = 0;
};

using FRAME3_ARRAY = CORE::ARRAY<GCPTR<ONE_FRAME3>>;

// A reader. Each object reads one stream once: Read fills the frames and the
// name and sets the success flag. Readers never let a decoding error out:
// they catch CORE::IOException and BmpLoadingException and answer false.
class BITMAPI3 : public REFERENCEABLE {
public:
    // Decodes the whole stream; true on success.
    virtual bool Read(const GCPTR<VFS::ISTREAM>& stream) = 0;
    virtual int GetFrameCount();
    // Frame index (below the count).
    virtual GCPTR<ONE_FRAME3> GetFrame(int index);
    // The full name of the stream read.
    virtual CORE::STRING GetName();

    bool Succeeded() const { return succeeded_ != 0; }

protected:
    int succeeded_ = 0;  // 1 once Read completed
    FRAME3_ARRAY frames_;
    CORE::STRING name_;
};

// The frame the plain raster readers fill: one 32-bit pixel array that it
// hands out for every code, with the single format ITF_X8R8G8B8 listed.
class ONE_FRAME_HELPER : public ONE_FRAME3 {
public:
    std::uint32_t GetFormatValue(ITF) override { return 0; }
    int GetWidth() override { return width_; }
    int GetHeight() override { return height_; }
    // The shared list {ITF_X8R8G8B8}.
    const ITF_ARRAY& GetFormats() override;
    PIXEL_BUFFER GetPixels(ITF code) override;

    // Sizes the frame and its pixel array (contents undefined). False, with
    // nothing changed, when IsValidImageSize refuses the size.
    bool SetSize(int width, int height);
    std::uint32_t* Pixels() { return pixels_.data(); }
    CORE::ARRAY<std::uint32_t>& PixelArray() { return pixels_; }

    int flags = 0;

private:
    int width_ = 0;
    int height_ = 0;
    CORE::ARRAY<std::uint32_t> pixels_;
};

// A writer: stores width x height pixels of the common form. Errors leave
// by exceptions.
class BITMAPO : public REFERENCEABLE {
public:
    virtual void Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
                       const PIXEL_BUFFER& pixels) = 0;
};

// Recognises files by their first bytes. Sniffers are asked, highest
// priority first, before the extension registry.
class BITMAP_SNIFFER : public REFERENCEABLE {
public:
    virtual int GetPriority() = 0;
    // Whether the sniffer wants to look at files with this extension.
    virtual bool AcceptsExtension(const CORE::STRING& extension) = 0;
    // A reader that has read the stream, or null. header holds the first
    // count bytes of the stream (at most 64), which is rewound.
    virtual GCPTR<BITMAPI3> Open(const CORE::STRING& extension, const GCPTR<VFS::ISTREAM>& stream,
                                 const unsigned char* header, int count) = 0;
};

// ---- the older interface ----

// A plain frame of the older interface: 32-bit pixels in the common form.
class ONE_FRAME : public REFERENCEABLE {
public:
    int flags = 1;
    int width = 0;
    int height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    CORE::ARRAY<std::uint32_t> extra;  // stays empty
};

class BITMAPI : public REFERENCEABLE {
public:
    virtual bool Read(const GCPTR<VFS::ISTREAM>& stream) = 0;
    virtual int GetFrameCount() = 0;
    virtual GCPTR<ONE_FRAME> GetFrame(int index) = 0;
    virtual CORE::STRING GetName() = 0;
};

// The older interface over a reader that has already read its stream.
class BITMAP_READER3_WRAPPER : public BITMAPI {
public:
    explicit BITMAP_READER3_WRAPPER(const GCPTR<BITMAPI3>& reader) : reader_(reader) {}

    // Created already read: releases nothing of its own and answers false.
    bool Read(const GCPTR<VFS::ISTREAM>& stream) override;
    int GetFrameCount() override { return reader_->GetFrameCount(); }
    // A copy of the frame's pixels in the last generic format of its list;
    // UnsupportedTextureInternalFormat when it lists neither.
    GCPTR<ONE_FRAME> GetFrame(int index) override;
    CORE::STRING GetName() override { return reader_->GetName(); }

private:
    GCPTR<BITMAPI3> reader_;
};

}  // namespace BITMAPIO
