/*
 * Pins the exact string hash with values worked out by hand, and checks that key equality is
 * exact, including case.
 */
#include "core/containers/hasher.h"

#include <gtest/gtest.h>

namespace {

using STRING_HASHER = CORE::HASHER<CORE::STRING, CORE::STRING>;

std::uint32_t Rotl16(std::uint32_t b) {
    return (b << 16) | (b >> 16);
}

// The length is added to a and taken from b: one character gives 28300 and 32443. Byte 0xE9 counts
// as 233 - 256 = -23, so a becomes 28277.
TEST(HasherTest, StringKeysHashByLengthAndSignedBytes) {
    // Empty: a = 28299, b = 32444.
    EXPECT_EQ(STRING_HASHER::Hash(CORE::STRING("")), 28299u ^ Rotl16(32444u));
    // "A": a = 28300 + 65, b = 32443 + a.
    const std::uint32_t a = 28300u + 65u;
    EXPECT_EQ(STRING_HASHER::Hash(CORE::STRING("A")), a ^ Rotl16(32443u + a));
    // A byte above 127 counts as negative.
    const char high[] = {static_cast<char>(0xE9), 0};
    const std::uint32_t ah = 28300u - 23u;
    EXPECT_EQ(STRING_HASHER::Hash(CORE::STRING(high)), ah ^ Rotl16(32443u + ah));
}

TEST(HasherTest, KeysAreEqualByLengthAndBytes) {
    EXPECT_TRUE(STRING_HASHER::Equal("VertexBuffer.V_N", "VertexBuffer.V_N"));
    EXPECT_FALSE(STRING_HASHER::Equal("VertexBuffer.V_N", "vertexbuffer.v_n"));
    EXPECT_FALSE(STRING_HASHER::Equal("V_N", "V_N_T0"));
}

}  // namespace
