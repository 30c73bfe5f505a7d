// Performance counters: nesting and the frame statistics report.

#include "console/output/performance_counters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "console/output/console_output.h"

namespace {

using CONSOLE::GetPerfCounter;

// Sleeps at least 3 ms, which leaves room for the check below that the measured time reaches 2 ms.
void Wait() {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

TEST(PerformanceCountersTest, NestedStartsCountTheOuterIntervalOnce) {
    CONSOLE::PERF_COUNTER& counter = GetPerfCounter(CONSOLE::PERF_SCENE_PROCESS);
    counter.ticks = 0;
    // Read outside the outermost Start and Stop, so the difference is an upper bound for the
    // counter. With four waits of 3 ms the outer interval is about 12 ms; adding the nested 6 and
    // 3 ms again would give 21 and break the bound.
    const std::int64_t before = CORE::ReadTicks();
    counter.Start();
    Wait();
    {
        CONSOLE::PERF_SCOPE inner(counter);
        Wait();
        counter.Start();
        Wait();
        counter.Stop();
    }
    EXPECT_LT(counter.ticks, 0);  // still running: a negative partial sum
    Wait();
    counter.Stop();
    const std::int64_t after = CORE::ReadTicks();
    EXPECT_EQ(counter.depth, 0);
    EXPECT_GT(counter.ticks, 0);
    EXPECT_LE(counter.ticks, after - before);  // the inner intervals are not added again
}

TEST(PerformanceCountersTest, AReportStoresMillisecondsAndPercentAndResetsTheTicks) {
    CONSOLE::StartPerformanceCounters();
    CONSOLE::ReportPerformanceCounters();  // the frame total now runs from here

    CONSOLE::PERF_COUNTER& counter = GetPerfCounter(CONSOLE::PERF_SCENE_RENDER);
    counter.Start();
    Wait();
    counter.Stop();
    // Kept now because the report below sets the counter back to 0.
    const std::int64_t ticks = counter.ticks;
    // Spent in the frame but outside this counter, which keeps its share clearly under 100
    // percent: about 3 of 6 ms.
    Wait();

    // Room enough that the report's first lines are still there when the loop below looks for
    // them.
    CONSOLE::SetCapacity(256);
    CONSOLE::ClearLines();
    CONSOLE::ReportPerformanceCounters();
    EXPECT_EQ(counter.ticks, 0);
    const double ms = CONSOLE::GetPerfMilliseconds(CONSOLE::PERF_SCENE_RENDER);
    EXPECT_NEAR(ms, ticks * 1000.0 / CORE::GetTickFrequency(), 1e-9);
    EXPECT_GE(ms, 2.0);
    const double percent = CONSOLE::GetPerfPercent(CONSOLE::PERF_SCENE_RENDER);
    EXPECT_GT(percent, 0.0);
    EXPECT_LT(percent, 100.0);

    // Built with the report's own field widths, since the comparison is exact: 50 percent and 3 ms
    // give "SceneRender:  50.00% ( 3.00 ms)".
    char expected[128];
    std::snprintf(expected, sizeof expected, "SceneRender: %6.2f%% (%5.2f ms)", percent, ms);
    bool found = false;
    for (int i = 0; i < CONSOLE::GetLineCount(); ++i)
        found = found || std::string(CONSOLE::GetLine(i).text) == expected;
    EXPECT_TRUE(found) << expected;
    // rfind from position 0 can match only at the start, so this asks whether the last line begins
    // with "DA: ".
    EXPECT_EQ(std::string(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).text).rfind("DA: ", 0), 0u);
    EXPECT_EQ(GetPerfCounter(CONSOLE::PERF_FRAME_TOTAL).depth, 1);  // started again
}

}  // namespace
