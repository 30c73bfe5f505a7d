/*
 * Checks the sine table at exact quarter turns, after wrapping, and against std::sin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/sine_table.h"

namespace {

TEST(SineTable, QuarterTurnsAreExactAndWholeTurnsWrap) {
    EXPECT_EQ(GAME::TableSin(0.0f), 0.0f);
    EXPECT_EQ(GAME::TableSin(1.5707964f), 1.0f);
    EXPECT_EQ(GAME::TableSin(-1.5707964f), -1.0f);
    EXPECT_EQ(GAME::TableCos(0.0f), 1.0f);
    EXPECT_EQ(GAME::TableCos(3.1415927f), -1.0f);
    EXPECT_EQ(GAME::TableSin(6.2831853f * 3 + 1.5707964f), 1.0f);
    // Minus a quarter turn wraps to three quarters: 6144 of 8192 entries.
    EXPECT_EQ(GAME::SineTableIndex(-1.5707964f), 6144u);
}

TEST(SineTable, EveryEntryIsTheSineRoundedToSixDecimals) {
    // Samples every seventh entry; the limit is half a millionth plus float error.
    for (std::uint32_t i = 0; i < GAME::kSineTableEntries; i += 7) {
        const double exact = std::sin(6.283185307179586 * i / GAME::kSineTableEntries);
        EXPECT_NEAR(GAME::SineTableEntry(i), exact, 5.7e-7) << i;
    }
    // An angle lands on its nearest entry.
    EXPECT_NEAR(GAME::TableSin(0.5f), std::sin(0.5f), 4e-4f);
}

}  // namespace
