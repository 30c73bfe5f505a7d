#pragma once

// Name checksums of the game layer: the reflected CRC-32 register without its
// final inversion, its case-folded form for names, the pointer hash and the
// name pattern matcher.

#include <cstddef>
#include <cstdint>

namespace GAME {

std::uint32_t Crc32(const char* text);
std::uint32_t Crc32Bytes(const void* data, std::size_t length);
// ASCII A-Z fold to a-z before hashing; every other byte stays.
std::uint32_t Crc32NoCase(const char* text);
// Continues a register over more bytes (start with 0xFFFFFFFF).
std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t length);

// The pointer folded to 32 bits, rotated by 16, modulo 16,381.
std::uint32_t HashPointer(const void* pointer);

// '*' matches any run (an empty one too), '?' one character; letters compare
// without case in the C locale. 1 on a match.
int WildcardMatch(const char* name, const char* pattern);

// ASCII lower case of a byte (the fold of Crc32NoCase).
inline char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
// 1 when the two names are equal after FoldCase.
int EqualNoCase(const char* a, const char* b);

}  // namespace GAME
