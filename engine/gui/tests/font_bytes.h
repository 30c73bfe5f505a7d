#pragma once

// Builds font2 files in memory for the tests.

#include <cstring>
#include <string>

#include "gui/fonts/font2_data.h"

namespace FONTS_TEST {

using RENDER_TEXT::kCursorGlyph;
using RENDER_TEXT::kGlyphCount;

inline void PutInt(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}
inline void PutFloat(std::string& out, float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    PutInt(out, bits);
}

// A font2 file: every glyph advances 8 pixels and is visible with the
// texture rectangle (0, 0)-(1, 1), except as the options say.
inline std::string FontBytes(std::int32_t firstGlyph = 0, std::int32_t cursorAdvance = 8) {
    std::string out;
    for (std::int32_t word : {firstGlyph, 0, 16, 2, 5, 0, 1}) PutInt(out, word);
    for (int i = 0; i < kGlyphCount; ++i) {
        PutInt(out, 0);
        PutInt(out, 0);
        PutInt(out, i == kCursorGlyph ? cursorAdvance : i == 255 ? 3 : 8);
        PutInt(out, 1);
        for (float f : {0.0f, 0.0f, 1.0f, 1.0f}) PutFloat(out, f);
    }
    return out;
}

}  // namespace FONTS_TEST
