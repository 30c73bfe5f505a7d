/*
 * Checks rounding to the nearest power of two, including zero, negative and very large input.
 */
#include "core/maths/power_of_two.h"

#include <gtest/gtest.h>

namespace CORE {
namespace {

TEST(RoundToPowerOfTwo, NearestPowerWithTiesGoingUp) {
    struct CASE {
        int n, expected;
    };
    // 6 lies midway between 4 and 8 and goes up. 0x7fffffff gives 1 << 30, since 1 << 31 does not
    // fit an int.
    for (CASE c : {CASE{0, 0}, CASE{-7, 0}, CASE{1, 1}, CASE{2, 2}, CASE{3, 4}, CASE{5, 4}, CASE{6, 8},
                   CASE{12, 16}, CASE{11, 8}, CASE{24, 32}, CASE{1000, 1024}, CASE{(1 << 30) + 5, 1 << 30},
                   CASE{0x7fffffff, 1 << 30}}) {
        EXPECT_EQ(RoundToPowerOfTwo(c.n), c.expected) << c.n;
    }
}

}  // namespace
}  // namespace CORE
