/*
 * Allocates and describes memory bitmaps whose rows can be handed on as they are. Create works out
 * the rounded width, the pitch and the colour description, and the other methods read their
 * answers from those. The size is not stored separately: it is taken back from the description,
 * where the height is negative. Resize and Grow go through Create again, so the old pixels are not
 * carried over.
 */
#include "screen2d/fonts/bitmap_sections.h"

#include "core/base/debug_output.h"
#include "core/runtime/exception.h"

namespace {

// Logical pixels per inch of the screen the sections stand for.
constexpr int kPixelsPerInch = 96;
// Pixel bytes of one section at most (a font strip or a window is far less).
constexpr std::int64_t kMaxSectionBytes = 256 * 1024 * 1024;
// Slack behind the last row: the contents view ends 4 bytes past the rows.
constexpr int kTailSlack = 4;

// Rounds so that one- and two-byte rows fill whole groups of 4 bytes: a width of 5 becomes 8 at
// one byte a pixel and 6 at two. Four-byte pixels need no rounding.
int RoundedWidth(int width, int bytesPerPixel) {
    if (bytesPerPixel == 1)
        return (width + 3) & ~3;
    if (bytesPerPixel == 2)
        return (width + 1) & ~1;
    return width;
}

// Channel masks for every 16-bit layout and for 32-bit layouts other than
// A8R8G8B8 and X8R8G8B8.
bool UsesBitFields(ITF format, int bitsPerPixel) {
    return bitsPerPixel == 16 || (bitsPerPixel == 32 && !ItfIsGeneric(format));
}

}  // namespace

BITMAP_SECTION::BITMAP_SECTION(ITF format, SIZE size) {
    if (!Create(format, size))
        OXLIN_THROW(CORE::Exception(CORE::STRING().Format("BITMAP_SECTION: cannot make %s of %d x %d",
                                                          GetItfName(format).c_str(), size.cx, size.cy)));
}

// Built on the first call and kept for the life of the program, so descriptions can hold and copy
// the pointer without owning it.
const BITMAP_SECTION::RGBQUAD* BITMAP_SECTION::GreyPalette() {
    static const struct GREY {
        RGBQUAD entries[256];
        GREY() : entries() {
            for (int i = 0; i < 256; ++i) {
                const auto level = static_cast<std::uint8_t>(i);
                entries[i] = {level, level, level, 0};
            }
        }
    } grey;
    return grey.entries;
}

bool BITMAP_SECTION::Create(ITF format, SIZE size) {
    int bitsPerPixel = 0;
    std::uint32_t alpha = 0, red = 0, green = 0, blue = 0;
    // The old pixels go before the arguments are checked. On failure the old description stays
    // behind, which is why GetSize looks at pixels_ first.
    pixels_.reset();
    pitch_ = 0;
    if (!GetItfPixelLayout(format, bitsPerPixel, alpha, red, green, blue) || size.cx <= 0 || size.cy <= 0)
        return false;
    DESCRIPTION description;
    description.width = RoundedWidth(size.cx, bitsPerPixel / 8);
    description.height = -size.cy;
    description.bitCount = bitsPerPixel;
    if (UsesBitFields(format, bitsPerPixel)) {
        description.compression = kBitFields;
        description.masks[0] = red;
        description.masks[1] = green;
        description.masks[2] = blue;
    }
    if (bitsPerPixel == 8)
        description.palette = GreyPalette();
    description.xPixelsPerMeter = kPixelsPerInch;
    description.yPixelsPerMeter = kPixelsPerInch;
    // Rows are padded to 4 bytes.
    const std::int64_t pitch = (static_cast<std::int64_t>(description.width) * bitsPerPixel + 31) / 32 * 4;
    // The product is taken in 64 bits so that an oversized request is refused instead of wrapping:
    // 40000 x 40000 at 4 bytes is 6.4 billion bytes. The limit also lets the pitch and row offsets
    // fit an int.
    const std::int64_t bytes = pitch * size.cy;
    if (bytes > kMaxSectionBytes)
        return false;
    // The trailing parentheses zero the pixels and the slack. Running out of memory raises
    // std::bad_alloc here instead of answering false.
    pixels_.reset(new std::uint8_t[static_cast<std::size_t>(bytes) + kTailSlack]());
    pitch_ = static_cast<int>(pitch);
    description_ = description;
    format_ = format;
    return true;
}

void BITMAP_SECTION::Free() {
    pixels_.reset();
    pitch_ = 0;
    description_ = DESCRIPTION();
    format_ = kNoFormat;
}

void BITMAP_SECTION::GetSize(SIZE& size, int& pitch) const {
    if (!pixels_) {
        size = SIZE();
        pitch = 0;
        return;
    }
    size = {description_.width, -description_.height};
    pitch = pitch_;
    if (pitch < size.cx)
        pitch = (size.cx * description_.bitCount / 8 + 1) & ~1;
}

BITMAP_SECTION::SIZE BITMAP_SECTION::GetSize() const {
    SIZE size;
    int pitch = 0;
    GetSize(size, pitch);
    return size;
}

int BITMAP_SECTION::GetPitch() const {
    SIZE size;
    int pitch = 0;
    GetSize(size, pitch);
    return pitch;
}

bool BITMAP_SECTION::Resize(SIZE size) {
    // The comparison uses the rounded width: an 8-bit section made 5 wide reports 8, so asking for
    // 5 again makes it anew.
    const SIZE old = GetSize();
    if (size == old)
        return true;
    // Saved first because Free resets the format. Freeing before creating also means the two
    // buffers are never held together.
    const ITF format = format_;
    Free();
    if (Create(format, size))
        return true;
    // True here means the old size is back with zeroed pixels, so a caller that needs the new size
    // must ask GetSize.
    return Create(format, old);
}

bool BITMAP_SECTION::Grow(SIZE minimum) {
    const SIZE current = GetSize();
    // Each dimension is treated alone: 100 x 50 with a minimum of 80 x 60 becomes 100 x 60.
    const SIZE wanted{current.cx > minimum.cx ? current.cx : minimum.cx,
                      current.cy > minimum.cy ? current.cy : minimum.cy};
    if (wanted == current)
        return true;
    return Resize(wanted);
}

BITMAP_SECTION::RAW_CONTENCE BITMAP_SECTION::RawContence(int pixelSize) const {
    SIZE size;
    int pitch = 0;
    GetSize(size, pitch);
    // A pixel type wider than the section's own is only traced; the pointers are still handed out.
    if (size.cx != 0 && pitch < size.cx * pixelSize)
        CORE::DebugTrace("%s(%d): pitch %d below %d pixels of %d bytes\n", __FILE__, __LINE__, pitch, size.cx,
                         pixelSize);
    std::uint8_t* first = pixels_.get();
    if (!first)
        return {nullptr, nullptr, 0};
    const int rows = (size.cy * pitch) & ~3;
    return {first, first + rows + kTailSlack, pitch};
}
