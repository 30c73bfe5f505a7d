// The pacing of the planes' network state records across the game clock's
// 32-bit wrap (the clock passes 2^32 ms after some 49.7 days of uptime).

#include <gtest/gtest.h>

#include <cstdint>

#include "world/objects/game_object.h"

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

#include <string>

#include "planes/core/table_message.h"

namespace {

// A table text is filled, never used as a format: a placeholder of the
// wrong kind stays as it stands, and a long result is cut to the bound.
TEST(TableMessage, FillsTheTextBoundedAndKeepsItsNumber) {
    PLANES::FLIGHT_SENTENCE sentence;
    EXPECT_EQ(&PLANES::FormatTableMessage(sentence, 973, "%s took off at %d:%02d %n", {"Red", 9, 5}),
              &sentence);
    EXPECT_STREQ(sentence.text.c_str(), "Red took off at 9:05 %n");
    EXPECT_EQ(sentence.id, 973);
    PLANES::FormatTableMessage(sentence, 982, "%d%s", {"wrong kind", 3});
    EXPECT_STREQ(sentence.text.c_str(), "%d%s");
    const std::string longText(5000, 'x');
    PLANES::FormatTableMessage(sentence, 1, "%s", {longText.c_str()});
    EXPECT_EQ(sentence.text.Length(), PLANES::kTableMessageLimit - 1);
}

}  // namespace
