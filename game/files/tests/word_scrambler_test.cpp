#include "files/word_scrambler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using BYTES = std::vector<std::uint8_t>;

BYTES Scrambled(BYTES bytes) {
    GAME::ScrambleWords(bytes.data(), bytes.size());
    return bytes;
}

TEST(WordScrambler, RestoresTenBytesAndLeavesTheLastTwo) {
    std::uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    GAME::ScrambleWords(bytes, sizeof bytes);
    EXPECT_EQ(bytes[8], 9);
    EXPECT_EQ(bytes[9], 10);
    EXPECT_NE(BYTES(bytes, bytes + 8), (BYTES{1, 2, 3, 4, 5, 6, 7, 8}));
    GAME::UnscrambleWords(bytes, sizeof bytes);
    EXPECT_EQ(BYTES(bytes, bytes + 10), (BYTES{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Each word goes through the same transform wherever it stands, so equal
// words scramble alike and a part of a buffer unscrambles alone.
TEST(WordScrambler, EachWordScramblesAloneWhereverItStands) {
    const BYTES word = {0x41, 0x63, 0x65, 0x21};
    const BYTES alone = Scrambled(word);
    BYTES buffer;
    for (int i = 0; i < 5; ++i) buffer.insert(buffer.end(), word.begin(), word.end());
    buffer[5] ^= 0xFF;  // a different neighbour
    const BYTES all = Scrambled(buffer);
    for (std::size_t at : {0u, 8u, 12u, 16u})
        EXPECT_EQ(BYTES(all.begin() + at, all.begin() + at + 4), alone) << "word at " << at;
    EXPECT_NE(BYTES(all.begin() + 4, all.begin() + 8), alone);

    BYTES part(all.begin() + 12, all.end());
    GAME::UnscrambleWords(part.data(), part.size());
    EXPECT_EQ(part, BYTES(buffer.begin() + 12, buffer.end()));
}

// Stored files hold scrambled words: the transform stays as it is, and it is
// a bijection that undoes itself exactly for every kind of word.
TEST(WordScrambler, KeepsItsTransformAndUndoesItForEveryWord) {
    EXPECT_EQ(Scrambled({0, 0, 0, 0}), (BYTES{0xAC, 0x8F, 0x41, 0x66}));
    EXPECT_EQ(Scrambled({0x36, 0x86, 0x92, 0x7A}), (BYTES{0, 0, 0, 0}));
    const std::uint32_t words[] = {0, 1, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0xDEADBEEFu, 0x7FFFFFFFu};
    for (std::uint32_t word : words) {
        BYTES bytes = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                       static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
        const BYTES plain = bytes;
        GAME::ScrambleWords(bytes.data(), bytes.size());
        EXPECT_NE(bytes, plain) << word;
        GAME::UnscrambleWords(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, plain) << word;
    }
}

}  // namespace
