#include "mission/hosts/calendar_network_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "defs/game_def.h"
#include "net/testing/fake_library.h"

namespace {

constexpr std::uint32_t kNetworkSeconds = 3000000000u;

std::uint32_t FixedCalendar() {
    return 1234;
}

std::uint32_t LocalCalendar() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)) + 2208988800u);
}

class CalendarNetworkClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_.timeState = 0;
        library_.networkTime = static_cast<std::uint64_t>(kNetworkSeconds) << 32;
    }
    void TearDown() override {
        client_.Close();
        SetCalendarClock(nullptr);
    }

    NET_TESTING::FAKE_LIBRARY library_;
    MISSION_LOOP::CALENDAR_NETWORK_CLIENT client_{library_, nullptr};
};

// Connected, every client reads the network's calendar; closed, the local one again.
TEST_F(CalendarNetworkClientTest, TheCalendarFollowsTheNetworkClockWhileConnected) {
    ASSERT_TRUE(client_.Start());
    EXPECT_EQ(GetCalendarTime(), kNetworkSeconds);
    library_.networkTime += std::uint64_t{5} << 32;
    EXPECT_EQ(GetCalendarTime(), kNetworkSeconds + 5);

    client_.Close();
    EXPECT_EQ(CalendarClock(), nullptr);
    EXPECT_NEAR(static_cast<double>(GetCalendarTime()), static_cast<double>(LocalCalendar()), 5.0);
}

// A failed connect leaves the local calendar; a calendar clock already set
// (the fixed-frame run's) is neither replaced by the connect nor cleared by the close.
TEST_F(CalendarNetworkClientTest, KeepsTheLocalOrAnEarlierCalendarClock) {
    library_.connectResult = 1;
    EXPECT_FALSE(client_.Start());
    EXPECT_EQ(CalendarClock(), nullptr);

    library_.connectResult = 0;
    SetCalendarClock(&FixedCalendar);
    ASSERT_TRUE(client_.Start());
    EXPECT_EQ(GetCalendarTime(), 1234u);
    client_.Close();
    EXPECT_EQ(GetCalendarTime(), 1234u);
}

}  // namespace
