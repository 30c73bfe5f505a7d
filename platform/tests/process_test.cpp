/*
 * Runs the process calls that end the program in child processes, judging them by exit code and
 * standard error, and checks the executable path directly.
 */
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct LoudDestructor {
    ~LoudDestructor() { std::fputs("static destructor ran\n", stderr); }
};

TEST(ProcessDeathTest, ExitImmediatelySkipsStaticDestructorsAndAtexit) {
    // The pattern matches empty output, so a single line from the destructor or the atexit handler
    // fails the test.
    EXPECT_EXIT(
        {
            static LoudDestructor loud;
            std::atexit([] { std::fputs("atexit ran\n", stderr); });
            platform::ExitImmediately(6);
        },
        ::testing::ExitedWithCode(6), "^$");
}

TEST(ProcessDeathTest, MessageBoxWritesCaptionAndTextToStandardError) {
    // An empty caption drops the ": " too, and a text already ending in a newline gets no second
    // one.
    EXPECT_EXIT(
        {
            platform::ShowMessageBox("Fatal", "disk on fire");
            platform::ShowMessageBox("", "no caption\n");
            platform::ExitImmediately(0);
        },
        ::testing::ExitedWithCode(0), "^Fatal: disk on fire\nno caption\n$");
}

TEST(ProcessTest, ExecutablePathIsTheRunningTestProgram) {
    std::string path = platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_NE(path.find("platform_tests"), std::string::npos) << path;
}

}  // namespace
