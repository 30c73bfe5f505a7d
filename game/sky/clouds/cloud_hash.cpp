/*
 * Scrambles a pair of 32-bit words under a 32-bit key. The constructor expands the key into
 * sixteen 48-bit round keys, and Encrypt then runs the pair through sixteen rounds, each mixing
 * one half into the other through Round. Encrypt leaves the keys unchanged, so one object can
 * serve many pairs. For a given key, different input pairs always give different output pairs.
 */
#include "sky/clouds/cloud_hash.h"

#include <array>

namespace SKY {

namespace {

// The amounts add up to 28, so both registers are back at their starting values after the last
// round.
constexpr std::array<int, 16> kShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::array<int, 48> kExpansion = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                            12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                            22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr std::array<int, 32> kPermutation = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                              2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// The first 24 entries pick from the upper register and the other 24 from the lower, so each
// register feeds four of the eight S-boxes.
constexpr std::array<int, 48> kChoice2 = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// clang-format off
constexpr std::uint8_t kSBoxes[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}};
// clang-format on

constexpr std::uint32_t kRegister = 0x0FFFFFFFu;

// Output bit i (from the most significant) is input bit table[i] of the
// n-bit input, numbered from 1 at the most significant end.
template <std::size_t N>
std::uint64_t Permute(std::uint64_t input, int bits, const std::array<int, N>& table) {
    // Entries must lie between 1 and bits, or the shift reads outside the input. With bits = 4,
    // input 1000 and table {4, 1}, the last bit comes first and then the first, giving 01.
    std::uint64_t out = 0;
    for (int from : table) out = (out << 1) | ((input >> (bits - from)) & 1u);
    return out;
}

// The value must already fit in 28 bits, as higher bits would be shifted down into the result. The
// mask drops what the left shift pushes above bit 27: 1 rotated by 1 becomes 0x08000000.
std::uint32_t RotateTowardsLow(std::uint32_t value, int by) {
    return ((value >> by) | (value << (28 - by))) & kRegister;
}

// Widens the half to 48 bits, mixes in the key and replaces each six-bit group, from the most
// significant on, by a four-bit table value, which makes 32 bits again. Group 100110 has outer
// bits 1 and 0, so row 2, and inner bits 0011, so column 3: entry 35 of its box.
std::uint32_t Round(std::uint32_t right, std::uint64_t key) {
    const std::uint64_t mixed = Permute(right, 32, kExpansion) ^ key;
    std::uint32_t boxed = 0;
    for (int group = 0; group < 8; ++group) {
        const auto six = static_cast<unsigned>((mixed >> (42 - 6 * group)) & 63u);
        const unsigned row = ((six >> 4) & 2u) | (six & 1u);
        const unsigned column = (six >> 1) & 15u;
        boxed = (boxed << 4) | kSBoxes[group][row * 16 + column];
    }
    return static_cast<std::uint32_t>(Permute(boxed, 32, kPermutation));
}

}  // namespace

CLOUD_HASH::CLOUD_HASH(std::uint32_t key) {
    std::uint32_t c = key >> 28, d = key & kRegister;
    // The registers turn before each selection, so even the first round key comes from rotated
    // values. Widening c to 64 bits before the shift keeps all 56 joined bits.
    for (int i = 0; i < 16; ++i) {
        c = RotateTowardsLow(c, kShifts[static_cast<std::size_t>(i)]);
        d = RotateTowardsLow(d, kShifts[static_cast<std::size_t>(i)]);
        roundKeys_[i] = Permute((static_cast<std::uint64_t>(c) << 28) | d, 56, kChoice2);
    }
}

// Works in place, so left and right must be two different variables. The new right half is
// computed before left is overwritten, because it needs the old value of both.
void CLOUD_HASH::Encrypt(std::uint32_t& left, std::uint32_t& right) const {
    for (const std::uint64_t key : roundKeys_) {
        const std::uint32_t next = left ^ Round(right, key);
        left = right;
        right = next;
    }
}

}  // namespace SKY
