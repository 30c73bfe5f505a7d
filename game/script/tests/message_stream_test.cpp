/*
 * Checks what script text and number output hands to the game event log. A callback put into the
 * log cell collects the lines in a shared vector, which has to be cleared before each round of
 * writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/message_stream.h"

namespace {

std::vector<std::string> g_lines;

void TakeLine(const char* line) {
    g_lines.push_back(line);
}

}  // namespace

TEST(ScriptMessageStream, EachWriteLogsAtMostOneLine) {
    // The cell outlives this test, so the old callback is kept here and put back at the end; the
    // EXPECT checks let the test run on to that line after a mismatch.
    const SCRIPT::GAME_EVENT_LINE previous = SCRIPT::LogGameEventCell();
    SCRIPT::LogGameEventCell() = &TakeLine;
    struct CASE {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string longText = std::string(250, 'x') + std::string(50, 'y');
    const CASE cases[] = {
        {"a line break ends the line", "a\nb", {"a"}},
        {"a carriage return too", "c\rd", {"c"}},
        {"an empty text logs nothing", "", {}},
        {"a long text keeps its first 250", longText, {std::string(250, 'x')}},
        {"a percent sign is no format", "100%% done %s", {"100%% done %s"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        g_lines.clear();
        SCRIPT::PrintScriptText(c.text.c_str());
        EXPECT_EQ(g_lines, c.lines);
    }
    g_lines.clear();
    SCRIPT::PrintScriptNumber(42);
    SCRIPT::PrintScriptNumber(-7);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"42", "-7"}));
    SCRIPT::LogGameEventCell() = previous;
}
