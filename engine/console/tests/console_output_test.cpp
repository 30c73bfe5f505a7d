/*
 * Drives the console's output buffer through its print, read-back and capacity calls. Index 0 is
 * the oldest line and GetLineCount() - 1 the newest, and the fixture starts each test with a
 * cleared buffer of 32 lines. A cleared buffer counts 0 lines, but the first print fills it to
 * capacity with blank lines above the new text. Fixed indexes are therefore read only after a
 * print or resize has set the count.
 */
#include "console/output/console_output.h"

#include <gtest/gtest.h>

#include <string>

#include "input_test_support.h"

namespace {

using CONSOLE_OUTPUT_TEST = CONSOLE_INPUT_TEST;

TEST_F(CONSOLE_OUTPUT_TEST, TheNewestLinePushesOutTheOldestAtCapacity) {
    for (int i = 1; i <= 33; ++i) {
        CONSOLE::Printf("line %d", i);
    }
    ASSERT_EQ(CONSOLE::GetLineCount(), 32);
    EXPECT_STREQ(CONSOLE::GetLine(0).text.c_str(), "line 2");
    EXPECT_STREQ(CONSOLE::GetLine(31).text.c_str(), "line 33");

    // cls: the next line starts a fresh buffer and shows at the bottom.
    CONSOLE::ClearLines();
    EXPECT_EQ(CONSOLE::GetLineCount(), 0);
    CONSOLE::Printf("after");
    ASSERT_EQ(CONSOLE::GetLineCount(), 32);
    EXPECT_TRUE(CONSOLE::GetLine(30).text.IsEmpty());
    EXPECT_STREQ(CONSOLE::GetLine(31).text.c_str(), "after");
}

TEST_F(CONSOLE_OUTPUT_TEST, PrintFunctionsSetColourAndVisibility) {
    struct CASE {
        void (*print)(const char*, ...);
        float red, green, blue;
        int shownWhenClosed;
    };
    const CASE cases[] = {
        {CONSOLE::Printf, 1.0f, 1.0f, 1.0f, 1},
        {CONSOLE::PrintfInfo, 0.8f, 1.0f, 0.8f, 0},
        {CONSOLE::PrintfText, 0.6f, 0.8f, 0.6f, 0},
    };
    for (const CASE& c : cases) {
        c.print("%s=%d\nnext", "x", 5);
        const CONSOLE::CONSOLESTRING& line = CONSOLE::GetLine(CONSOLE::GetLineCount() - 1);
        EXPECT_STREQ(line.text.c_str(), "x=5\nnext");  // one line, line feed kept
        EXPECT_FLOAT_EQ(line.red, c.red);
        EXPECT_FLOAT_EQ(line.green, c.green);
        EXPECT_FLOAT_EQ(line.blue, c.blue);
        EXPECT_EQ(line.shownWhenClosed, c.shownWhenClosed);
    }
}

TEST_F(CONSOLE_OUTPUT_TEST, LongTextsAreCutAtTheBuffer) {
    const std::string longText(10000, 'x');
    CONSOLE::Printf("%s", longText.c_str());
    // Printf formats into a fixed buffer whose last place goes to the terminator, hence the - 1.
    EXPECT_EQ(LastLine().Length(), CONSOLE::PRINT_BUFFER_SIZE - 1);
    // AddLine takes a text of any length as it is.
    CONSOLE::AddLine(1, 1, 1, longText.c_str(), 1);
    EXPECT_EQ(LastLine().Length(), 10000);
}

TEST_F(CONSOLE_OUTPUT_TEST, CapacityResizesAndKeepsTheOldestLines) {
    for (int i = 1; i <= 5; ++i) {
        CONSOLE::Printf("line %d", i);
    }
    CONSOLE::SetCapacity(40);
    EXPECT_EQ(CONSOLE::GetCapacity(), 40);
    ASSERT_EQ(CONSOLE::GetLineCount(), 40);
    EXPECT_STREQ(CONSOLE::GetLine(31).text.c_str(), "line 5");
    CONSOLE::SetCapacity(3);  // surplus lines drop from the end
    ASSERT_EQ(CONSOLE::GetLineCount(), 3);
    // Indexes 0 to 2 were blank before the cut, so the printed lines at 27 to 31 are gone.
    EXPECT_TRUE(CONSOLE::GetLine(2).text.IsEmpty());
    CONSOLE::Printf("new");
    EXPECT_STREQ(CONSOLE::GetLine(2).text.c_str(), "new");

    CONSOLE::SetCapacity(0);
    EXPECT_EQ(CONSOLE::GetLineCount(), 0);
    CONSOLE::Printf("dropped");  // no visible line: nothing kept, nothing broken
    EXPECT_EQ(CONSOLE::GetLineCount(), 0);
    // A negative capacity is stored as 0.
    CONSOLE::SetCapacity(-5);
    EXPECT_EQ(CONSOLE::GetCapacity(), 0);
}

}  // namespace
