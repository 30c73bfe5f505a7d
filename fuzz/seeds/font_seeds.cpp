// Seeds of the bitmap-font reader: font2 files written field by field
// (little-endian), glyph records of 32 bytes.

#include <cstdint>
#include <cstring>
#include <string>

#include "seeds.h"

namespace SEEDS {

namespace {

void PutWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

void PutFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutWord(out, bits);
}

// Header (first glyph, reserved, cell height, spacing, space advance, the two
// picture names as pool indices), then 256 glyphs on a 16 x 16 grid.
std::string Font2(std::int32_t cursorAdvance) {
    std::string out;
    for (std::uint32_t word : {0u, 0u, 16u, 1u, 4u, 0u, 1u}) PutWord(out, word);
    for (int code = 0; code < 256; ++code) {
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, static_cast<std::uint32_t>(code == 127 ? cursorAdvance : 8));
        PutWord(out, code > 32 ? 1 : 0);
        const float u = static_cast<float>(code % 16) / 16, v = static_cast<float>(code / 16) / 16;
        for (float f : {u, v, u + 0.0625f, v + 0.0625f}) PutFloat(out, f);
    }
    return out;
}

}  // namespace

void WriteFontSeeds() {
    Save("font2", "grid", Font2(8));
    Save("font2", "cursor_from_255", Font2(0));
}

}  // namespace SEEDS
