#pragma once

// Colours written inside texts: "0x" or "0X" and eight hexadecimal digits
// AARRGGBB. Any other character in a digit's place counts as 0, and the
// reading stops at the end of the text (missing digits count as 0). A text
// that does not begin with "0x" gives opaque red, 0xFFFF0000.

#include <cstdint>

namespace GUI {

std::uint32_t ParseArgb(const char* text);
std::uint32_t ParseArgbWide(const char16_t* text);

}  // namespace GUI
