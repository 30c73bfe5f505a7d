/*
 * Checks the platform's clock readings against real sleeps: lower bounds prove that time advanced,
 * and the units are compared with one another.
 */
#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(PlatformClock, ReadingsAgreeAndNeverGoBack) {
    const std::int64_t ns0 = platform::MonotonicNanoseconds();
    const std::int64_t ms0 = platform::MonotonicMilliseconds();
    const std::uint32_t tick0 = platform::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::int64_t ns1 = platform::MonotonicNanoseconds();
    const std::int64_t ms1 = platform::MonotonicMilliseconds();
    const std::uint32_t tick1 = platform::TickCount();

    EXPECT_GE(ns1 - ns0, 5 * 1000000);
    EXPECT_GE(ms1 - ms0, 4);  // millisecond readings are truncated
    // Unsigned subtraction keeps the elapsed count right even if the 32-bit tick wraps between the
    // two readings.
    EXPECT_GE(static_cast<std::uint32_t>(tick1 - tick0), 4u);
    // The three are one clock in different units.
    EXPECT_NEAR(static_cast<double>(ms1), static_cast<double>(ns1) / 1e6, 1.0);
    // tick1 is read after ms1, so it may be one ahead; one behind would wrap to 4294967295 and
    // fail.
    EXPECT_LE(static_cast<std::uint32_t>(tick1 - static_cast<std::uint32_t>(ms1)), 1u);
}

TEST(PlatformClock, FastTicksAdvanceAtTheirStatedRate) {
    const double frequency = platform::FastTickFrequency();
    if (!platform::FastTicksUseTimeStamp()) {
        EXPECT_EQ(frequency, double(platform::kMonotonicFrequency));
    }
    EXPECT_EQ(platform::FastTickFrequency(), frequency);  // measured once

    const std::int64_t start = platform::ReadFastTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int64_t end = platform::ReadFastTicks();
    EXPECT_GE(platform::ReadFastTicks(), end);
    const double seconds = double(end - start) / frequency;
    // A 20 ms sleep must measure at least 19 ms, leaving 5% for rate error; the high upper bound
    // tolerates a busy machine.
    EXPECT_GE(seconds, 0.019);
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
