// The performance log: start and stop lines, laps on the frame clock, the
// first start of a run emptying the file, and silence when it cannot open.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/events/game_clock.h"
#include "base/events/receivers.h"
#include "base/events/time_events.h"
#include "base/perf_log.h"

namespace {

using GAME::GAME_TIME;
using GAME::PERF_LOG;
using GAME::TIME_EVENTS;

// A global because the clock hook takes a plain function, which cannot carry state from the
// fixture.
std::uint32_t g_now = 0;
std::uint32_t FakeMilliseconds() {
    return g_now;
}

class PerfLog : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/perf_log_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
        GAME_TIME::Reset();
        GAME_TIME::SetSystemClock(&FakeMilliseconds, nullptr);
        TIME_EVENTS::Reset();
        // The mark for the first start outlives a PERF_LOG object. Without this reset, a test's
        // result would depend on which tests ran before it in the process.
        PERF_LOG::ResetFirstUse();
        g_now = 5000;
    }
    void TearDown() override {
        TIME_EVENTS::Reset();
        GAME_TIME::Reset();
        std::filesystem::remove_all(folder_);
    }

    // Advances the frame clock by one lap with the given frames rendered.
    void Lap(PERF_LOG& log, std::uint32_t frames) {
        // The frames are added before the dispatch because the dispatch triggers the lap line that
        // counts them. Both clocks move by the lap length of 1000, so three laps from 5000 stop at
        // 8000.
        log.statistics.framesRendered += frames;
        g_now += 1000;
        GAME_TIME::State().frameBoundary += 1000;
        TIME_EVENTS::Dispatch(GAME_TIME::State().frameBoundary);
    }

    // Gives an empty string if the file does not exist. The tests read it after Stop.
    std::string Contents() const {
        std::ifstream in(folder_ + "perf.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder_;
};

// Eight columns; the lap lines put a second space after the average.
constexpr const char* kHeader =
    ";FramesRendered, AvgFramesRendered, ObjectsLoaded, ObjectsRendered, PolygonsLoaded, PolygonsRendered, "
    "TexturesLoaded, TexturesRendered\n";

TEST_F(PerfLog, LapsOfTheFrameClockWriteFramesAndAverages) {
    { std::ofstream(folder_ + "perf.log") << "left from an earlier run\n"; }
    PERF_LOG log(folder_);
    log.statistics.framesRendered = 7;  // frames before the start do not count
    log.Start();
    ASSERT_TRUE(log.IsLogging());
    Lap(log, 50);
    Lap(log, 50);
    Lap(log, 50);
    log.Stop();
    EXPECT_FALSE(log.IsLogging());
    EXPECT_EQ(Contents(), std::string(";Start: 5000, LapLength=1000\n") + kHeader +
                              "50, 50,  0, 0, 0, 0, 0, 0\n"
                              "50, 50,  0, 0, 0, 0, 0, 0\n"
                              "50, 50,  0, 0, 0, 0, 0, 0\n"
                              ";Stop: 8000, Frames=150\n");
    const std::string stopped = Contents();
    // These 50 frames still reach the statistics, but no line may follow the stop line.
    Lap(log, 50);  // the lap event went with the stop
    EXPECT_EQ(Contents(), stopped);
}

TEST_F(PerfLog, OnlyTheFirstStartOfARunEmptiesTheFile) {
    PERF_LOG log(folder_);
    log.Start();
    Lap(log, 10);
    Lap(log, 30);  // average over both laps
    // The restart clears the counts as well: the 40 frames so far do not appear in the next stop
    // line.
    log.Start();   // a running log is stopped first, then appended to
    log.Stop();
    PERF_LOG other(folder_);
    other.Start();
    other.Stop();
    const std::string text = Contents();
    EXPECT_NE(text.find("10, 10,  "), std::string::npos);
    // The second lap has 30 frames, and the average is (10 + 30) / 2 = 20.
    EXPECT_NE(text.find("30, 20,  "), std::string::npos);
    int starts = 0;
    for (std::size_t at = text.find(";Start:"); at != std::string::npos; at = text.find(";Start:", at + 1))
        ++starts;
    // Two starts of log and one of other. All three survive in the file, so neither the restart
    // nor a second object emptied it.
    EXPECT_EQ(starts, 3);
    // The last stop line is 22 characters long including its line end, so this position means that
    // nothing follows it.
    EXPECT_EQ(text.rfind(";Stop: 7000, Frames=0\n"), text.size() - 22);
}

TEST_F(PerfLog, StatisticsReceiversFillTheirColumns) {
    struct FILLER : GAME::RECEIVER<PERF_LOG::STATISTICS> {
        void Receive(PERF_LOG::STATISTICS& s) override {
            s.objectsLoaded = 1;
            s.texturesRendered = 7;
        }
    };
    PERF_LOG log(folder_);
    log.Start();
    {
        // The filler lives for this lap alone, so its values must be collected during the lap and
        // not at the stop.
        FILLER filler;
        Lap(log, 4);
    }
    log.Stop();
    EXPECT_NE(Contents().find("4, 4,  1, 0, 0, 0, 0, 7\n"), std::string::npos);
}

TEST_F(PerfLog, AFileThatCannotOpenLeavesLoggingOff) {
    PERF_LOG log(folder_ + "missing/");
    log.Start();
    EXPECT_FALSE(log.IsLogging());
    // A failed start must not leave a lap event behind, and the stop after it must neither fail
    // nor create the folder.
    EXPECT_EQ(log.TimeEventCount(), 0);
    log.Stop();
    EXPECT_FALSE(std::filesystem::exists(folder_ + "missing"));
}

}  // namespace
