/*
 * Angles become table indices through the bits of a float, and the table they index is filled
 * once, on the first lookup, then only read.
 */
#include "base/sine_table.h"

#include <array>
#include <bit>
#include <cmath>

namespace GAME {
namespace {

const std::array<float, kSineTableEntries>& Table() {
    static const std::array<float, kSineTableEntries> table = [] {
        std::array<float, kSineTableEntries> t{};
        const double turn = 6.283185307179586;
        for (int i = 0; i < kSineTableEntries; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::nearbyint(std::sin(turn * i / kSineTableEntries) * 1e6) / 1e6);
        return t;
    }();
    return table;
}

}  // namespace

std::uint32_t SineTableIndex(float radians) {
    // A quarter turn gives 1536.25, whose low 13 bits are 2048. The 1 / 8192 step holds while the
    // sum stays from 1024 up to 2048.
    const float turns = radians * 0.159155f + 1536.0f;
    return std::bit_cast<std::uint32_t>(turns) & 0x1FFFu;
}

float SineTableEntry(std::uint32_t index) {
    return Table()[index & 0x1FFFu];
}

float TableSin(float radians) {
    return SineTableEntry(SineTableIndex(radians));
}

float TableCos(float radians) {
    // Index 8191 becomes 10239 here, which the mask in SineTableEntry brings back to 2047.
    return SineTableEntry(SineTableIndex(radians) + 2048u);
}

}  // namespace GAME
