#include "files/word_scrambler.h"

#include <cstdint>

#include "core/base/byte_order.h"

namespace GAME {

namespace {

// The one place of the scrambler's constants: each word is masked,
// multiplied by an odd number, rotated and offset, all invertible in 32 bits.
constexpr std::uint32_t kMask = 0xBB67AE85u;
constexpr std::uint32_t kMultiplier = 0x9E3779B1u;
constexpr std::uint32_t kOffset = 0x6A09E667u;
constexpr int kRotation = 11;

// The inverse of an odd number modulo 2^32 (each Newton step doubles the
// correct low bits, from 3 to more than 32).
constexpr std::uint32_t Inverse(std::uint32_t odd) {
    std::uint32_t inverse = odd;
    for (int i = 0; i < 4; ++i) inverse *= 2u - odd * inverse;
    return inverse;
}
constexpr std::uint32_t kInverse = Inverse(kMultiplier);
static_assert(kMultiplier * kInverse == 1u);

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return value << bits | value >> (32 - bits);
}

template <class TRANSFORM>
void ForEachWord(void* buffer, std::size_t length, TRANSFORM transform) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t offset = 0; offset + 4 <= length; offset += 4)
        CORE::StoreLE32(bytes + offset, transform(CORE::LoadLE32(bytes + offset)));
}

}  // namespace

void ScrambleWords(void* buffer, std::size_t length) {
    ForEachWord(buffer, length, [](std::uint32_t word) {
        return RotateLeft((word ^ kMask) * kMultiplier, kRotation) + kOffset;
    });
}

void UnscrambleWords(void* buffer, std::size_t length) {
    ForEachWord(buffer, length, [](std::uint32_t word) {
        return (RotateLeft(word - kOffset, 32 - kRotation) * kInverse) ^ kMask;
    });
}

}  // namespace GAME
