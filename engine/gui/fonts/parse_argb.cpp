/*
 * Turns a colour written as text into a 32-bit value, with one template serving both character
 * widths.
 */
#include "gui/fonts/parse_argb.h"

namespace GUI {

namespace {

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;

template <class CH>
std::uint32_t HexDigit(CH ch) {
    if (ch >= '0' && ch <= '9')
        return static_cast<std::uint32_t>(ch - '0');
    if (ch >= 'a' && ch <= 'f')
        return static_cast<std::uint32_t>(ch - 'a' + 10);
    if (ch >= 'A' && ch <= 'F')
        return static_cast<std::uint32_t>(ch - 'A' + 10);
    return 0;
}

template <class CH>
std::uint32_t Parse(const CH* text) {
    if (!text || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return kOpaqueRed;
    const CH* digit = text + 2;
    std::uint32_t colour = 0;
    for (int i = 0; i < 8; ++i) {
        colour <<= 4;
        // At the end of the text the pointer stays on the terminator while the shifts go on, so
        // "0x12" gives 0x12000000.
        if (*digit == 0)
            continue;
        colour |= HexDigit(*digit++);
    }
    return colour;
}

}  // namespace

std::uint32_t ParseArgb(const char* text) {
    return Parse(text);
}

std::uint32_t ParseArgbWide(const char16_t* text) {
    return Parse(text);
}

}  // namespace GUI
