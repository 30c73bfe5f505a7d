#include "files/word_scrambler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(WordScrambler, RestoresTenBytesAndLeavesTheLastTwo) {
    std::uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    GAME::ScrambleWords(bytes, sizeof bytes);
    EXPECT_EQ(bytes[8], 9);
    EXPECT_EQ(bytes[9], 10);
    EXPECT_NE(std::vector<std::uint8_t>(bytes, bytes + 8),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    GAME::UnscrambleWords(bytes, sizeof bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 10),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
