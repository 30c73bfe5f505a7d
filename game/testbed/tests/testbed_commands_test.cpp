// The testbed's console commands: lines run at their frames, counted once a
// clock update however many scenes a frame ends; the probe's file grows by
// each probe's lines.

#include "testbed/testbed_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/engine_clock.h"
#include "platform/d8/gl_device.h"
#include "testing/scratch_folder.h"

namespace {

std::vector<std::string>& Marks() {
    static std::vector<std::string> marks;
    return marks;
}

void Mark(const CORE::STRING& text) {
    Marks().push_back(text.c_str());
}

class TestbedCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Marks().clear();
        TESTBED::RegisterTestbedCommands();
        CONSOLE::RegisterVariable("testbed_mark", "", CONSOLE::CALL_WRAPPER1(&Mark), 0);
    }
    void TearDown() override {
        CONSOLE::UnregisterVariables("testbed_mark");
        TESTBED::UnregisterTestbedCommands();
    }
    // One frame: the clock advances, then two scenes end.
    void Frame() {
        g_EngineClock.SetTime(g_EngineClock.time + 0.04);
        TESTBED::OnFrameDrawn();
        TESTBED::OnFrameDrawn();
    }
    static void Run(const std::string& line) { CONSOLE::Execute(line.c_str(), 1); }
    std::string Read(const std::string& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TESTING::SCRATCH_FOLDER folder{"testbed-commands"};
};

TEST_F(TestbedCommands, LinesRunAtTheirFrameInTheOrderGivenAndMalformedOnesNever) {
    for (const char* line :
         {"testbed_at \"3 testbed_mark c\"", "testbed_at \"1 testbed_mark a\"",
          "testbed_at \"1 testbed_mark b\"", "testbed_at \"0 testbed_mark zero\"",
          "testbed_at \"x testbed_mark x\"", "testbed_at \"2testbed_mark glued\"", "testbed_at \"4\""})
        Run(line);
    EXPECT_TRUE(Marks().empty()) << "nothing before its frame";
    Frame();
    EXPECT_EQ(TESTBED::FramesDrawn(), 1) << "two scenes, one frame";
    EXPECT_EQ(Marks(), (std::vector<std::string>{"a", "b"}));
    Frame();
    EXPECT_EQ(Marks().size(), 2u);
    Frame();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"a", "b", "c"}));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Marks().size(), 3u) << "each line once; the malformed never";
    EXPECT_EQ(TESTBED::FramesDrawn(), 8);
}

// "shots" rasterises the ten frames before each scheduled picture and two
// after it; "off" none, "on" all; the commands' removal turns drawing on.
TEST_F(TestbedCommands, ShotsModeDrawsOnlyTheFramesNearEachPicture) {
    Run("testbed_draws shots");
    Run("testbed_at \"15 testbed_mark screenshot 1\"");
    Run("testbed_at \"40 testbed_mark screenshot 1\"");
    std::string drawn;  // one letter a frame: d drawn, - dropped
    for (int frame = 1; frame <= 45; ++frame) {
        drawn += D8::GlDrawsDropped() ? '-' : 'd';
        Frame();
    }
    EXPECT_EQ(drawn, "----ddddddddddddd------------ddddddddddddd---");
    Run("testbed_draws off");
    EXPECT_TRUE(D8::GlDrawsDropped());
    Run("testbed_draws sometimes");
    EXPECT_TRUE(D8::GlDrawsDropped()) << "a wrong word changes nothing";
    Run("testbed_draws on");
    EXPECT_FALSE(D8::GlDrawsDropped());
    Run("testbed_draws off");
    TESTBED::UnregisterTestbedCommands();
    EXPECT_FALSE(D8::GlDrawsDropped());
    TESTBED::RegisterTestbedCommands();
}

// The video-mode change registers the commands again mid-run: while kept,
// the schedule and the frame count go on; otherwise a registration starts afresh.
TEST_F(TestbedCommands, AKeptStateOutlivesTheCommandsRegistrationAgain) {
    Run("testbed_at \"2 testbed_mark kept\"");
    Frame();
    {
        const TESTBED::KEEP_TESTBED_STATE keep;
        TESTBED::UnregisterTestbedCommands();
        TESTBED::RegisterTestbedCommands();
    }
    EXPECT_EQ(TESTBED::FramesDrawn(), 1);
    Frame();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"kept"}));
    Run("testbed_at \"4 testbed_mark lost\"");
    TESTBED::UnregisterTestbedCommands();
    TESTBED::RegisterTestbedCommands();
    EXPECT_EQ(TESTBED::FramesDrawn(), 0);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Marks().size(), 1u);
}

TEST_F(TestbedCommands, EachProbeAddsItsFramesLinesToTheFile) {
    const std::string path = folder.Path() + "/probe.jsonl";
    const std::string probe =
        "testbed_probe \"" + std::string(CONSOLE::QuoteString(path.c_str()).c_str()) + "\"";
    Run("testbed_at \"1 " + std::string(CONSOLE::QuoteString(probe.c_str()).c_str()) + "\"");
    Frame();
    const std::string first = Read(path);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.rfind("{\"frame\":1,\"kind\":\"view\",", 0), 0u) << first;
    EXPECT_NE(first.find("{\"frame\":1,\"kind\":\"mission\","), std::string::npos) << first;
    EXPECT_EQ(first.back(), '\n');
    Frame();
    Run(probe);
    const std::string both = Read(path);
    EXPECT_EQ(both.rfind(first, 0), 0u) << "the first probe's lines kept";
    const std::string second = both.substr(first.size());
    EXPECT_EQ(second.rfind("{\"frame\":2,\"kind\":\"view\",", 0), 0u) << second;
    // The same state, the same bytes.
    std::string again = second;
    for (std::size_t at = again.find("\"frame\":2"); at != std::string::npos; at = again.find("\"frame\":2"))
        again.replace(at, 9, "\"frame\":1");
    EXPECT_EQ(again, first);
}

}  // namespace

namespace {

std::uint32_t& SleptMilliseconds() {
    static std::uint32_t slept = 0;
    return slept;
}

std::uint32_t HandClock() {
    return 5000 + SleptMilliseconds();
}

void HandSleep(std::uint32_t milliseconds) {
    SleptMilliseconds() += milliseconds;
}

// The clock skip sleeps through the system clock's sleep (a fixed-frame
// run's jumps), so the game clock moves on by the time given; a malformed or
// out-of-range time moves nothing.
TEST_F(TestbedCommands, TheClockSkipMovesTheGameClockOnThroughTheSystemsSleep) {
    SleptMilliseconds() = 0;
    GAME::GAME_TIME::SetSystemClock(&HandClock, &HandSleep);
    const std::uint32_t before = GAME::GAME_TIME::Now();
    for (const char* line : {"testbed_clock_skip 0", "testbed_clock_skip x", "testbed_clock_skip 5s",
                             "testbed_clock_skip 600001", "testbed_clock_skip -3"})
        Run(line);
    EXPECT_EQ(GAME::GAME_TIME::Now(), before);
    Run("testbed_clock_skip 26000");
    EXPECT_EQ(GAME::GAME_TIME::Now(), before + 26000);
    GAME::GAME_TIME::Reset();
}

}  // namespace
