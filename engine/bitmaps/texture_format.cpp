/*
 * Answers questions about format codes by taking their nibbles apart, and translates between the
 * known plain codes and bit masks through one table. Compressed codes are told apart first, since
 * their nibbles do not carry channel tags. No state is kept between calls.
 */
#include "bitmaps/texture_format.h"

#include <iterator>

#include "core/base/fatal_error.h"

namespace {

struct PIXEL_LAYOUT {
    ITF code;
    int bits;
    std::uint32_t alpha, red, green, blue;
};

// No code and no layout occurs twice, so GetItfPixelLayout and EncodeITF are inverses; a new row
// must keep that.
constexpr PIXEL_LAYOUT kLayouts[] = {
    {ITF_R5G6B5, 16, 0, 0xF800, 0x07E0, 0x001F},
    {ITF_X1R5G5B5, 16, 0, 0x7C00, 0x03E0, 0x001F},
    {ITF_X4R4G4B4, 16, 0, 0x0F00, 0x00F0, 0x000F},
    {ITF_X8R8G8B8, 32, 0, 0x00FF0000, 0x0000FF00, 0x000000FF},
    {ITF_X8B8G8R8, 32, 0, 0x000000FF, 0x0000FF00, 0x00FF0000},
    {ITF_A1R5G5B5, 16, 0x8000, 0x7C00, 0x03E0, 0x001F},
    {ITF_A4R4G4B4, 16, 0xF000, 0x0F00, 0x00F0, 0x000F},
    {ITF_A8, 8, 0xFF, 0, 0, 0},
    {ITF_A8R8G8B8, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
    {ITF_A8B8G8R8, 32, 0xFF000000, 0x000000FF, 0x0000FF00, 0x00FF0000},
};

constexpr unsigned kTagAlpha = 1;

// Channel byte i (3 = most significant) of a plain code.
unsigned ChannelByte(ITF code, int i) {
    return (code >> (8 * i)) & 0xFF;
}

}  // namespace

bool ItfHasAlpha(ITF code) {
    // Needed before the tag loop: in S3TC_DXT1_A0R8G8B8 (0xF0110888) byte 2 is 0x11 and would pass
    // for a one-bit alpha channel.
    if (ItfIsCompressed(code))
        return ((code >> 12) & 0xF) != 0;
    for (int i = 3; i >= 0; --i) {
        const unsigned channel = ChannelByte(code, i);
        if ((channel >> 4) == kTagAlpha)
            return (channel & 0xF) != 0;
    }
    return false;
}

ITF ItfWithoutAlpha(ITF code) {
    if (ItfIsCompressed(code))
        return 0;
    ITF result = code;
    for (int i = 3; i >= 0; --i) {
        // Clearing the high nibble leaves tag 0, ignored bits, and keeps the width: 0x18283848
        // becomes 0x08283848, ITF_X8R8G8B8.
        if ((ChannelByte(code, i) >> 4) == kTagAlpha)
            result &= ~(ITF{0xF0} << (8 * i));
    }
    return result;
}

bool FirstItfHasAlpha(const ITF_ARRAY& codes) {
    return ItfHasAlpha(codes[0]);
}

CORE::STRING GetItfName(ITF code) {
    CORE::STRING name;
    // S3TC codes are also compressed, so this test has to come before the general one.
    if (ItfIsS3TC(code)) {
        return name.Format("S3TC_DXT%01X_A%01XR%01XG%01XB%01X", (code >> 16) & 0xF, (code >> 12) & 0xF,
                           (code >> 8) & 0xF, (code >> 4) & 0xF, code & 0xF);
    }
    if (ItfIsCompressed(code))
        return name.Format("COMPRESSED_%06X", code & 0xFFFFFF);
    static const char* const kLetters[] = {"X", "A", "R", "G", "B"};
    name = "ITF_";
    for (int i = 3; i >= 0; --i) {
        const unsigned channel = ChannelByte(code, i);
        const unsigned tag = channel >> 4;
        const unsigned width = channel & 0xF;
        // 0x00253645 has an empty byte 3 and so gets the name ITF_R5G6B5.
        if (width == 0)
            continue;
        CORE::STRING part;
        // Tags 5 to 15 have no letter: channel byte 0x78 gives ?78.
        if (tag < std::size(kLetters))
            part.Format("%s%01X", kLetters[tag], width);
        else
            part.Format("?%01X%01X", tag, width);
        name += part;
    }
    return name;
}

bool GetItfPixelLayout(ITF code, int& bitsPerPixel, std::uint32_t& alphaMask, std::uint32_t& redMask,
                       std::uint32_t& greenMask, std::uint32_t& blueMask) {
    for (const PIXEL_LAYOUT& layout : kLayouts) {
        if (layout.code != code)
            continue;
        bitsPerPixel = layout.bits;
        alphaMask = layout.alpha;
        redMask = layout.red;
        greenMask = layout.green;
        blueMask = layout.blue;
        return true;
    }
    return false;
}

ITF EncodeITF(int bitsPerPixel, std::uint32_t alphaMask, std::uint32_t redMask, std::uint32_t greenMask,
              std::uint32_t blueMask) {
    for (const PIXEL_LAYOUT& layout : kLayouts) {
        if (layout.bits == bitsPerPixel && layout.alpha == alphaMask && layout.red == redMask &&
            layout.green == greenMask && layout.blue == blueMask)
            return layout.code;
    }
    // FatalError ends the process, so no value is returned from here. The death test matches the
    // text from the second EncodeITF on.
    CORE::FatalError("EncodeITF: unknown pixel layout EncodeITF(%d,0x%08X,0x%08X,0x%08X,0x%08X)\n",
                     bitsPerPixel, alphaMask, redMask, greenMask, blueMask);
}
