/*
 * Checks that control values in -1..1 become signed integers scaled by 32767 and come back, with
 * larger values clamped.
 */
#include "units/tanks/tank_state_packing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AI;

TEST(TankStatePackingTest, ControlValuesTravelAsCutClampedThirtyTwoThousandths) {
    EXPECT_EQ(PackUnitFloat16(1.0f), 32767);
    EXPECT_EQ(UnpackUnitFloat16(32767), 1.0f);
    // 0.5 * 32767 is 16383.5, and the fraction is cut toward zero.
    EXPECT_EQ(PackUnitFloat16(-0.5f), -16383);
    EXPECT_NEAR(UnpackUnitFloat16(-16383), -0.49998f, 1e-5);
    EXPECT_EQ(PackUnitFloat16(7.0f), 32767) << "clamped, not wrapped";
    EXPECT_EQ(PackUnitFloat16(-7.0f), -32767);
    EXPECT_EQ(PackUnitFloat16(std::nanf("")), -32767);
    EXPECT_EQ(UnpackUnitFloat16(-32768), -1.0f);
}

}  // namespace
