/*
 * Loads ticks into the performance counters by hand, runs TimersReport and checks what it leaves
 * in the info lines, the counters and the object totals. The fixture starts an application for
 * each test. Console values, counters and totals are reached through global accessors, so tests
 * put back what they change or compare with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app_test_support.h"
#include "console/language/command_language.h"
#include "console/output/performance_counters.h"
#include "core/base/engine_clock.h"
#include "scene/controllers/info_panel.h"
#include "shell/frame/game_console_items.h"
#include "shell/frame/timers_report.h"

namespace {

using namespace CONSOLE;

class TimersReportTest : public APP_TEST::STARTED_APPLICATION {
protected:
    void SetUp() override {
        STARTED_APPLICATION::SetUp();
        GetInfoLines().Clear();
    }
    // The timers switch goes off and the lines are emptied while the application is still up,
    // before the base class takes it down.
    void TearDown() override {
        GameConsoleValues().timers = 0;
        GetInfoLines().Clear();
        STARTED_APPLICATION::TearDown();
    }

    // Returns the first info line that begins with the given text, leading spaces included, or an
    // empty string if there is none. With position 0, rfind can match at the start of the line and
    // nowhere else.
    std::string Line(const std::string& start) {
        for (const CORE::STRING& line : GetInfoLines())
            if (std::string(line.c_str()).rfind(start, 0) == 0)
                return line.c_str();
        return "";
    }
};

TEST_F(TimersReportTest, RowsCoverEveryFrameSinceTheLastPrintedReport) {
    TimersReport();
    const double frequency = CORE::GetTickFrequency();
    // The cast drops any fraction of a tick; the expected text is worked out from this same whole
    // number, so both sides agree.
    const std::int64_t perFrame = static_cast<std::int64_t>(frequency / 100);  // 10 ms
    for (int frame = 0; frame < 3; ++frame) {
        GetPerfCounter(PERF_PROCESS_SOUND).ticks += perFrame;
        // Three sleeps make at least 120 ms, so a Total over all the frames could not pass the
        // check for less than 30 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        TimersReport();
    }
    EXPECT_EQ(GetInfoLines().Count(), 0);
    GameConsoleValues().timers = 1;
    // Cleared first, so that the 1 found afterwards must come from the report.
    InfoPanelSettings().info = 0;
    TimersReport();
    EXPECT_EQ(InfoPanelSettings().info, 1);
    char expected[64];
    // With 10,000,000 ticks a second, perFrame is 100,000 and the text becomes "(30.00 ms)".
    std::snprintf(expected, sizeof expected, "(%5.2f ms)", 3 * perFrame * 1000.0 / frequency);
    const std::string row = Line("  ProcessSound: ");
    EXPECT_NE(row.find(expected), std::string::npos) << row;
    EXPECT_EQ(GetPerfCounter(PERF_PROCESS_SOUND).ticks, 0);
    // Printing empties the tick count, yet the milliseconds of the printed report can still be
    // read.
    EXPECT_NEAR(GetPerfMilliseconds(PERF_PROCESS_SOUND), 30.0, 0.01);
    // Total spans only the last interval, so the row's share is far above it.
    double total = 0;
    ASSERT_EQ(std::sscanf(Line("Total: ").c_str(), "Total: %lf ms", &total), 1);
    EXPECT_LT(total, 30.0);
    EXPECT_GT(GetPerfPercent(PERF_PROCESS_SOUND), 100.0);
    EXPECT_NE(Line("          ParticlesUpdate: "), "");
    EXPECT_NE(Line("  ObjectDataAssignment: "), "");
}

TEST_F(TimersReportTest, NothingIsPrintedWhileMinimised) {
    GameConsoleValues().timers = 1;
    AppState().minimised = 1;
    TimersReport();
    AppState().minimised = 0;
    EXPECT_EQ(GetInfoLines().Count(), 0);
}

TEST_F(TimersReportTest, ObjectClearZeroesTheObjectTotalsOnly) {
    GetPerfCounter(PERF_OBJECT_DA).ticks = 5;
    GetPerfCounter(PERF_INTERSECT_CONTROLLER_BUILD).ticks = 7;
    // objt_clear leaves this total alone, so it may carry time from before; the test checks the
    // growth of 7, not an absolute value.
    const double intersect = ObjectTotals().intersectControllerBuild;
    TimersReport();
    EXPECT_GE(ObjectTotals().dataAssignment, 5.0);
    EXPECT_EQ(ObjectTotals().intersectControllerBuild, intersect + 7.0);
    GetPerfCounter(PERF_OBJECT_DA).ticks = 0;
    GetPerfCounter(PERF_INTERSECT_CONTROLLER_BUILD).ticks = 0;
    // A nonzero start makes the clearing of this total visible.
    ObjectTotals().controllerRemoval = 3;
    CONSOLE::Execute("objt_clear", 1);
    EXPECT_EQ(ObjectTotals().dataAssignment, 0.0);
    EXPECT_EQ(ObjectTotals().controllerAssignment, 0.0);
    EXPECT_EQ(ObjectTotals().controllerRemoval, 0.0);
    EXPECT_EQ(ObjectTotals().robjectRemoval, 0.0);
    EXPECT_EQ(ObjectTotals().intersectControllerBuild, intersect + 7.0);
}

TEST_F(TimersReportTest, AStageNestedInItselfCountsOnce) {
    PERF_COUNTER& counter = GetPerfCounter(PERF_DRAW_FLARES);
    counter.ticks = 0;
    counter.Start();
    const std::int64_t afterOuterStart = counter.ticks;
    counter.Start();
    counter.Stop();
    EXPECT_EQ(counter.ticks, afterOuterStart);  // the inner scope changed nothing
    counter.Stop();
    EXPECT_EQ(counter.depth, 0);
    EXPECT_GE(counter.ticks, 0);
    counter.ticks = 0;
}

}  // namespace
