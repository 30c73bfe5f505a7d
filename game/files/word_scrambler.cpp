#include "files/word_scrambler.h"

#include <cstdint>

#include "core/base/byte_order.h"

namespace GAME {

namespace {

// The one place of the scrambler's constants.
constexpr std::uint32_t kFirstKey = 0x6A09E667u;
constexpr std::uint32_t kKeyStep = 0x9E3779B9u;
constexpr std::uint32_t kMask = 0xBB67AE85u;
constexpr int kRotation = 11;

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return value << bits | value >> (32 - bits);
}

template <class STEP>
void ForEachWord(void* buffer, std::size_t length, STEP step) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::uint32_t key = kFirstKey;
    for (std::size_t offset = 0; offset + 4 <= length; offset += 4, key += kKeyStep)
        CORE::StoreLE32(bytes + offset, step(CORE::LoadLE32(bytes + offset), key));
}

}  // namespace

void ScrambleWords(void* buffer, std::size_t length) {
    ForEachWord(buffer, length, [](std::uint32_t word, std::uint32_t key) {
        return RotateLeft(word + key, kRotation) ^ kMask;
    });
}

void UnscrambleWords(void* buffer, std::size_t length) {
    ForEachWord(buffer, length, [](std::uint32_t word, std::uint32_t key) {
        return RotateLeft(word ^ kMask, 32 - kRotation) - key;
    });
}

}  // namespace GAME
