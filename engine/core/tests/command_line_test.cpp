/*
 * Checks how a raw line or an argv is split, stored and searched for switches. The arguments
 * belong to the whole process, so the fixture saves them before a test and sets them again
 * afterwards. In between, the tests replace them through SetCommandLine and read them back.
 */
#include "core/base/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    const char* const* argv = CORE::GetArgv();
    for (int i = 0; i < CORE::GetArgc(); ++i) arguments.emplace_back(argv[i]);
    // The list ends with a null pointer after the last argument, like the argv of main.
    EXPECT_EQ(argv[CORE::GetArgc()], nullptr);
    return arguments;
}

// Restores the process's own arguments after each test.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* const* argv = CORE::GetArgv();
        // Copies the texts, because the pointers need not survive the next SetCommandLine.
        for (int i = 0; i < CORE::GetArgc(); ++i) saved_.emplace_back(argv[i]);
    }
    void TearDown() override {
        std::vector<const char*> argv;
        for (const std::string& argument : saved_) argv.push_back(argument.c_str());
        CORE::SetCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    std::vector<std::string> saved_;
};

TEST_F(CommandLineTest, ProcessArgumentsByDefault) {
    ASSERT_FALSE(saved_.empty());
    EXPECT_NE(saved_[0].find("core_tests"), std::string::npos);
}

TEST_F(CommandLineTest, RawLineQuoting) {
    using LIST = std::vector<std::string>;
    // Blanks separate arguments. Quotes only suspend the splitting and are dropped, even inside a
    // word: a"b c"d e gives "ab cd" and "e". An empty pair makes an empty argument, an unclosed
    // quote runs to the end, and a tab does not separate.
    const struct {
        const char* line;
        LIST arguments;
    } cases[] = {
        {"prog a  b", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\vex.exe\" -x", {"C:\\Program Files\\vex.exe", "-x"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"  lead trail  ", {"lead", "trail"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"unclosed quote", {"prog", "unclosed quote"}},
        {"tab\tstays", {"tab\tstays"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        CORE::SetCommandLine(c.line);
        EXPECT_EQ(Arguments(), c.arguments) << c.line;
    }
    // A null line is accepted and leaves no arguments at all, not even a program path.
    CORE::SetCommandLine(nullptr);
    EXPECT_EQ(CORE::GetArgc(), 0);
}

TEST_F(CommandLineTest, NoLimitOnCountOrLength) {
    std::string line = "prog";
    for (int i = 0; i < 300; ++i) line += " -a" + std::to_string(i);
    const std::string longArgument(20000, 'x');
    line += " " + longArgument;
    CORE::SetCommandLine(line.c_str());
    // The program, 300 switches and the long argument; -a299 is therefore at index 300.
    ASSERT_EQ(CORE::GetArgc(), 302);
    EXPECT_STREQ(CORE::GetArgv()[300], "-a299");
    EXPECT_EQ(CORE::GetArgv()[301], longArgument);
}

TEST_F(CommandLineTest, ArgvIsCopied) {
    char first[] = "prog";
    char second[] = "-name=5";
    const char* argv[] = {first, second};
    CORE::SetCommandLine(2, argv);
    // Changing the caller's buffer afterwards must not show in the stored arguments.
    second[1] = 'X';
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"prog", "-name=5"}));
}

TEST_F(CommandLineTest, SwitchesMatchWithoutCaseAfterTheProgramPath) {
    const struct {
        const char* line;
        const char* name;
        bool found;
    } cases[] = {
        {"prog -xperfctr", "-xperfctr", true},   {"prog -XPerfCtr", "-xperfctr", true},
        {"-xperfctr other", "-xperfctr", false},  // the program path is no switch
        {"prog -xperfctr2", "-xperfctr", false}, {"prog -xperf", "-xperfctr", false},
        {"prog a -nocpuid b", "-nocpuid", true}, {"prog", "-nocpuid", false},
    };
    for (const auto& c : cases) {
        CORE::SetCommandLine(c.line);
        // The whole name has to match: neither the longer -xperfctr2 nor the shorter -xperf counts
        // as -xperfctr.
        EXPECT_EQ(CORE::HasCommandLineSwitch(c.name), c.found) << c.line << " / " << c.name;
    }
}

}  // namespace
