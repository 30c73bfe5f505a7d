/*
 * Checks the engine clock, the frame-rate counter, the tick source, wrapping time values and the
 * random table. The stable frame rate and g_EngineClock are global, so the tests that change them
 * put them back, the rate in the fixture's teardown and the time at the end of the counter test.
 * Checks of real time sleep and then allow a wide upper bound, since a sleep may last much longer
 * than asked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "core/base/engine_clock.h"
#include "core/maths/random_table.h"
#include "platform/system/clock.h"

namespace {

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class StableFps : public ::testing::Test {
protected:
    // A rate of 0 switches fixed steps off. Doing it here covers tests that end early as well.
    void TearDown() override { SetStableFps(0); }
};

TEST_F(StableFps, EachUpdateAdvancesExactlyOneFramePeriod) {
    ENGINE_CLOCK clock;
    clock.Init(false);
    SetStableFps(25);
    EXPECT_EQ(GetStableFps(), 25);
    // Init already counts as an update, so the later check is relative to this number.
    const int updates = clock.updateCount;
    double previous = clock.time;
    for (int i = 0; i < 5; ++i) {
        if (i == 2)
            Sleep(30);  // real time does not matter
        const double now = clock.Update();
        // One period at 25 frames per second is 1 / 25 = 0.04 s.
        EXPECT_DOUBLE_EQ(now - previous, 0.04);
        previous = now;
    }
    EXPECT_EQ(clock.updateCount, updates + 5);

    SetStableFps(0);  // back to real time: the clock catches up with it
    // Five fixed steps moved the clock by 0.2 s while little more than the 30 ms sleep really
    // passed, so this update goes backwards. Code that takes time differences across such a switch
    // can get a negative one.
    EXPECT_LT(clock.Update(), previous);
}

TEST(EngineClock, RealTimeWithEitherCounter) {
    struct CASE {
        bool milliseconds;
        double secondsPerTick;
    } cases[] = {{false, 1e-9}, {true, 1e-3}};
    for (const CASE& c : cases) {
        ENGINE_CLOCK clock;
        clock.Init(c.milliseconds);
        EXPECT_EQ(clock.usePerformanceCounter, c.milliseconds ? 0 : 1);
        EXPECT_DOUBLE_EQ(clock.secondsPerTick, c.secondsPerTick);
        EXPECT_EQ(clock.updateCount, 1);
        EXPECT_LT(clock.time, 0.01);
        Sleep(20);
        const double now = clock.Update();
        // One millisecond below the sleep, which leaves room for a counter that moves in whole
        // milliseconds.
        EXPECT_GE(now, 0.019);
        EXPECT_LT(now, 5.0);
        if (c.milliseconds) {  // whole milliseconds only
            EXPECT_DOUBLE_EQ(now * 1000, std::round(now * 1000));
        }
    }
}

TEST(EngineClock, ProgramClockIsRunningBeforeStartUp) {
    EXPECT_GE(g_EngineClock.updateCount, 1);
    EXPECT_GT(g_EngineClock.secondsPerTick, 0);
}

TEST(FrameRateCounter, ThirtyFramesInOneSecond) {
    const double saved = g_EngineClock.time;
    FRAME_RATE_COUNTER counter;
    g_EngineClock.SetTime(0);
    counter.Start();
    // Stops at 29/30 s. The rate is computed only once a full second has accumulated, so it still
    // reads 0 here.
    for (int frame = 1; frame <= 29; ++frame) {
        g_EngineClock.SetTime(frame / 30.0);
        counter.Update();
    }
    EXPECT_EQ(counter.rate, 0);
    EXPECT_EQ(counter.frameCount, 29);
    g_EngineClock.SetTime(1.0);
    // The thirtieth frame completes the second: 30 frames / 1.0 s = 30, and both sums start again
    // from zero.
    counter.Update();
    EXPECT_DOUBLE_EQ(counter.rate, 30);
    EXPECT_EQ(counter.frameCount, 0);
    EXPECT_EQ(counter.accumulated, 0);

    // The next second measures afresh.
    for (int frame = 1; frame <= 10; ++frame) {
        g_EngineClock.SetTime(1.0 + frame / 10.0);
        counter.Update();
    }
    // Steps of 0.1 s have no exact binary form, hence the tolerance.
    EXPECT_NEAR(counter.rate, 10, 1e-9);
    g_EngineClock.SetTime(saved);
}

TEST(TickFrequency, FixedFromTheFirstCall) {
    const double frequency = CORE::GetTickFrequency();
    // Without the time stamp a tick is one millisecond, which gives 1000 per second.
    EXPECT_EQ(frequency, CORE::TimeBaseUsesTimeStamp() ? platform::FastTickFrequency() : 1000.0);
    EXPECT_EQ(CORE::GetTickFrequency(), frequency);  // no placeholder, no recalibration

    const std::int64_t start = CORE::ReadTicks();
    Sleep(20);
    const double seconds = double(CORE::ReadTicks() - start) / frequency;
    EXPECT_GE(seconds, 0.019);
    EXPECT_LT(seconds, 5.0);
}

// Ticks never go back, and a real interval measured in ticks lies between the
// monotonic readings that bracket its ends, widened by 2% and two ticks for
// the measured rate and the tick size.
TEST(TickFrequency, TicksAgreeWithTheMonotonicClock) {
    const double frequency = CORE::GetTickFrequency();
    std::int64_t previous = CORE::ReadTicks();
    for (int i = 0; i < 100000; ++i) {
        const std::int64_t now = CORE::ReadTicks();
        ASSERT_GE(now, previous);
        previous = now;
    }

    const std::int64_t outerStart = platform::MonotonicNanoseconds();
    // The order of these six readings matters: the inner pair lies within the tick interval and
    // the outer pair encloses it, so they bound it from below and above.
    const std::int64_t start = CORE::ReadTicks();
    const std::int64_t innerStart = platform::MonotonicNanoseconds();
    Sleep(50);
    const std::int64_t innerEnd = platform::MonotonicNanoseconds();
    const std::int64_t end = CORE::ReadTicks();
    const std::int64_t outerEnd = platform::MonotonicNanoseconds();
    const double seconds = double(end - start) / frequency;
    // The 2% refers to the nominal 50 ms and makes 1 ms. At 1000 ticks per second two ticks add 2
    // ms, so the slack is 3 ms.
    const double slack = 0.02 * 0.05 + 2 / frequency;
    EXPECT_GE(seconds, double(innerEnd - innerStart) * 1e-9 - slack);
    EXPECT_LE(seconds, double(outerEnd - outerStart) * 1e-9 + slack);
}

TEST(TimeValue, AddsAndWraps) {
    EXPECT_EQ((TIME_VALUE{1000} + 500).value, 1500u);
    // The sum 0x100000010 keeps only its low 32 bits, 0x10.
    EXPECT_EQ((TIME_VALUE{0xFFFFFFF0u} + 0x20).value, 0x10u);
}

TEST(RandomTable, FixedEvenlySpreadTable) {
    const std::uint16_t first[] = {32278, 7440, 8526, 25126};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RandomTableEntry(i), first[i]);
    std::vector<int> seen(32768);
    for (std::uint32_t i = 0; i < 65536; ++i) {
        const std::uint16_t v = RandomTableEntry(i);
        ASSERT_LT(v, 32768);
        ++seen[v];
    }
    // 65536 entries over 32768 possible values: each value occurs exactly twice.
    for (int v = 0; v < 32768; ++v) ASSERT_EQ(seen[v], 2) << v;
    // The index wraps at the table size, so 65539 reads entry 3.
    EXPECT_EQ(RandomTableEntry(65536 + 3), first[3]);
}

TEST(RandomTable, FastRandomRepeatsAfterWholeTable) {
    std::vector<float> values(65536 + 100);
    for (float& v : values) v = FastRandom();
    // Compares values one whole table apart, so it holds wherever earlier calls left the sequence.
    for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(values[65536 + i], values[i]) << i;
    double sum = 0;
    float low = 1, high = 0;
    for (std::size_t i = 0; i < 65536; ++i) {
        sum += values[i];
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    EXPECT_EQ(low, 0.0f);
    // Both ends of the range occur. Scaling a value by a count can therefore yield the count
    // itself, one past the last index.
    EXPECT_EQ(high, 1.0f);
    EXPECT_NEAR(sum / 65536, 0.5, 1e-3);
}

}  // namespace
