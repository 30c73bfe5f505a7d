// The pacing of the planes' network state records across the game clock's
// 32-bit wrap (the clock passes 2^32 ms after some 49.7 days of uptime).

#include <gtest/gtest.h>

#include <cstdint>

#include "world/game_object.h"

namespace {

TEST(StateSendTiming, TheCappedIntervalHoldsAcrossTheClocksWrap) {
    GAME_OBJECT object(nullptr, "STATE", nullptr, 0, 77);
    for (std::uint32_t start : {0x7FFFF000u, 0xFFFFF000u}) {
        object.SetNumber(-1);
        ASSERT_TRUE(object.IsStateSendDue(start)) << "no network number: always due";
        object.SetNumber(4);
        object.SetSendInterval(20000);
        EXPECT_FALSE(object.IsStateSendDue(start + 14999)) << start;
        EXPECT_EQ(object.SendInterval(), 15000);
        EXPECT_TRUE(object.IsStateSendDue(start + 15000)) << start;
        EXPECT_FALSE(object.IsStateSendDue(start + 15001)) << start;
    }
}

}  // namespace
