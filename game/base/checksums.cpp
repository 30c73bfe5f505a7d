/*
 * Computes table-driven CRC-32 registers over bytes and names, and compares names without case.
 * Crc32 and Crc32Bytes both end in Crc32Update, while Crc32NoCase goes byte by byte because it
 * folds each one first. The results are left uninverted: "123456789" gives 0x340BC6D9, the
 * complement of the usual 0xCBF43926.
 */
#include "base/checksums.h"

#include <array>
#include <cstring>

namespace GAME {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

// Slicing by eight: table k advances the register over a byte followed by k
// zero bytes, so eight bytes take eight independent lookups.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeSlices() {
    std::array<std::array<std::uint32_t, 256>, 8> slices{};
    slices[0] = MakeTable();
    // Table k is built from table k - 1 by pushing one more zero byte through, so the tables have
    // to be filled in rising order.
    for (int k = 1; k < 8; ++k)
        for (int n = 0; n < 256; ++n)
            slices[k][n] = (slices[k - 1][n] >> 8) ^ slices[0][slices[k - 1][n] & 0xFF];
    return slices;
}

constexpr std::array<std::array<std::uint32_t, 256>, 8> kSlices = MakeSlices();

char UpperC(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t length) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; length >= 8; p += 8, length -= 8) {
        // The shifts read the four bytes in little-endian order on every host. The first of the
        // eight bytes has seven after it and so uses table 7; the last uses table 0.
        const std::uint32_t low =
            crc ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        crc = kSlices[7][low & 0xFF] ^ kSlices[6][(low >> 8) & 0xFF] ^ kSlices[5][(low >> 16) & 0xFF] ^
              kSlices[4][low >> 24] ^ kSlices[3][p[4]] ^ kSlices[2][p[5]] ^ kSlices[1][p[6]] ^
              kSlices[0][p[7]];
    }
    for (; length > 0; ++p, --length) crc = (crc >> 8) ^ kTable[(crc ^ *p) & 0xFF];
    return crc;
}

std::uint32_t Crc32Bytes(const void* data, std::size_t length) {
    return Crc32Update(0xFFFFFFFFu, data, length);
}

std::uint32_t Crc32(const char* text) {
    return Crc32Bytes(text, std::strlen(text));
}

std::uint32_t Crc32NoCase(const char* text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char* p = text; *p != 0; ++p) {
        const auto byte = static_cast<unsigned char>(FoldCase(*p));
        crc = (crc >> 8) ^ kTable[(crc ^ byte) & 0xFF];
    }
    return crc;
}

std::uint32_t HashPointer(const void* pointer) {
    const auto value = reinterpret_cast<std::uintptr_t>(pointer);
    auto folded = static_cast<std::uint32_t>(value);
    // This branch is compiled even for 32-bit pointers, as the function is no template, so the
    // value is widened to keep the shift by 32 valid.
    if constexpr (sizeof(value) > 4)
        folded ^= static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32);
    const std::uint32_t rotated = folded >> 16 | folded << 16;
    return rotated % 16381u;
}

int EqualNoCase(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (FoldCase(*a) != FoldCase(*b))
            return 0;
    // At least one name has ended here, so they are equal only if both have: "ab" and "abc"
    // differ.
    return *a == *b ? 1 : 0;
}

int WildcardMatch(const char* name, const char* pattern) {
    for (;; ++pattern) {
        const char p = *pattern;
        if (p == 0)
            return *name == 0 ? 1 : 0;
        if (p == '*') {
            // Tries the rest of the pattern at each remaining position, first with the star taking
            // nothing. For "abbc" and "a*c" the rest "c" fails at "bbc" and "bc" and matches at
            // "c".
            for (;;) {
                if (WildcardMatch(name, pattern + 1) != 0)
                    return 1;
                if (*name == 0)
                    return pattern[1] == 0 ? 1 : 0;
                ++name;
            }
        }
        if (*name == 0)
            return 0;
        if (p != '?' && UpperC(p) != UpperC(*name))
            return 0;
        ++name;
    }
}

}  // namespace GAME
