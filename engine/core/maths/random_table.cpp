#include "core/maths/random_table.h"

#include <array>

namespace {

constexpr std::uint32_t kTableSize = 65536;

// A bijection of 16-bit numbers (xor-shifts and odd multipliers are each
// invertible modulo 2^16), so that the table below is a permutation.
constexpr std::uint16_t Mix(std::uint32_t x) {
    x = ((x ^ (x >> 8)) * 0x6979u) & 0xFFFF;
    x = ((x ^ (x >> 7)) * 0x235Du) & 0xFFFF;
    x = ((x ^ (x >> 9)) * 0x4A1Bu) & 0xFFFF;
    return static_cast<std::uint16_t>(x ^ (x >> 8));
}

// Every value of 0..32767 appears exactly twice, in scrambled order, and the
// table starts with the engine's traditional first values.
constexpr std::array<std::uint16_t, kTableSize> MakeTable() {
    std::array<std::uint16_t, kTableSize> table{};
    for (std::uint32_t i = 0; i < kTableSize; ++i) table[i] = Mix(i) >> 1;
    constexpr std::uint16_t first[] = {32278, 7440, 8526, 25126};
    for (std::uint32_t k = 0; k < 4; ++k) {
        std::uint32_t j = k;
        while (table[j] != first[k]) ++j;
        table[j] = table[k];
        table[k] = first[k];
    }
    return table;
}

constinit const std::array<std::uint16_t, kTableSize> table = MakeTable();

std::uint32_t randomIndex = 0;

}  // namespace

float FastRandom() {
    return table[randomIndex++ & 0xFFFF] * (1.0f / 32767.0f);
}

std::uint16_t RandomTableEntry(std::uint32_t index) {
    return table[index & 0xFFFF];
}
