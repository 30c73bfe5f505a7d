/*
 * Types into the console's edit line and checks the text, cursor, history, queue and completion
 * that result. Characters go in through OnChar, which also handles the toggle key and the GUI,
 * while editing codes go straight to EditKey. Enter puts the line in the history and the command
 * queue, and the command runs only when RunQueue is called. The fixture opens the console before
 * each test, and tests of the closed state close it themselves.
 */
#include "console/output/edit_line.h"

#include <gtest/gtest.h>

#include "console/keys/key_codes.h"
#include "console/language/console_queue.h"
#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "input_test_support.h"

namespace {

CORE::STRING g_ran;
// Adds to one string with a ';' after each call, so a single comparison shows which lines ran, how
// often and in what order.
void RecordLine(const CORE::STRING& text) {
    g_ran += text;
    g_ran += ";";
}

class EDIT_LINE_TEST : public CONSOLE_INPUT_TEST {
protected:
    // The base set-up closes the console, so the Open(1) has to come after it.
    void SetUp() override {
        CONSOLE_INPUT_TEST::SetUp();
        g_ran = CORE::STRING();
        CONSOLE::Open(1);
    }

    // Takes the path of typed characters, so a backtick in the text toggles the console. The cast
    // keeps bytes above 127 from arriving as negative codes.
    static void Type(const char* text) {
        for (; *text != '\0'; ++text) {
            CONSOLE::OnChar(static_cast<unsigned char>(*text));
        }
    }
    // Skips OnChar, so neither the toggle key nor the GUI hooks have a say in what these codes do.
    static void Keys(std::initializer_list<int> keys) {
        for (int key : keys) {
            CONSOLE::EditKey(key);
        }
    }
    static void Enter(const char* line) {
        Type(line);
        CONSOLE::EditKey(CONSOLE::EDIT_ENTER);
    }
    // Marks the cursor with '|': the line "abc" with the cursor at 1 gives "a|bc". One comparison
    // then covers both text and position.
    static CORE::STRING LineWithCursor() {
        const CORE::STRING& line = CONSOLE::GetEditLine();
        return line.Left(CONSOLE::GetCursor()) + "|" + line.MidToEnd(CONSOLE::GetCursor());
    }
};

TEST_F(EDIT_LINE_TEST, BacktickTogglesAndIsNeverInserted) {
    CONSOLE::Open(0);
    EXPECT_EQ(CONSOLE::OnChar('a'), 0);  // closed, no GUI: not taken
    EXPECT_EQ(CONSOLE::OnChar('`'), 1);
    EXPECT_EQ(CONSOLE::IsOpen(), 1);
    Type("ab`");
    // The third character closed the console. The "ab" typed before it stays in the edit line,
    // also across the reopening below.
    EXPECT_EQ(CONSOLE::IsOpen(), 0);
    EXPECT_STREQ(CONSOLE::GetEditLine().c_str(), "ab");
    CONSOLE::Open(1);
    EXPECT_EQ(CONSOLE::OnChar('~'), 1);  // taken while open, though not typed
    EXPECT_STREQ(CONSOLE::GetEditLine().c_str(), "ab");
    CONSOLE::EditKey(CONSOLE::EDIT_ESCAPE);
    EXPECT_EQ(CONSOLE::IsOpen(), 0);
}

TEST_F(EDIT_LINE_TEST, ClosedConsoleOffersCharactersToTheGui) {
    CONSOLE::Open(0);
    GUI::INPUT_HOOKS hooks;
    hooks.hasInput = [] { return 1; };
    // The hook's answer comes back as the result of OnChar: 'x' is reported as taken and 'y' is
    // not.
    hooks.onChar = [](int ch) { return ch == 'x' ? 1 : 0; };
    GUI::SetInputHooks(hooks);
    EXPECT_EQ(CONSOLE::OnChar('x'), 1);
    EXPECT_EQ(CONSOLE::OnChar('y'), 0);
}

TEST_F(EDIT_LINE_TEST, KeysEditAroundTheCursor) {
    struct CASE {
        std::initializer_list<int> keys;
        const char* expected;
    };
    using namespace CONSOLE;
    // In the second row the cursor goes from 3 to 1 before 'x' is inserted, giving "ax|bc". Moves
    // and deletions at either end change nothing. The last row holds codes that are refused, so
    // the line stays empty.
    const CASE cases[] = {
        {{'a', 'b', 'c'}, "abc|"},
        {{'a', 'b', 'c', EDIT_LEFT, EDIT_LEFT, 'x'}, "ax|bc"},
        {{'a', 'b', EDIT_HOME, EDIT_LEFT, 'x'}, "x|ab"},
        {{'a', 'b', EDIT_RIGHT, EDIT_RIGHT}, "ab|"},
        {{'a', 'b', 'c', EDIT_LEFT, EDIT_BACKSPACE}, "a|c"},
        {{'a', EDIT_HOME, EDIT_BACKSPACE}, "|a"},
        {{'a', 'b', EDIT_HOME, EDIT_DELETE}, "|b"},
        {{'a', EDIT_DELETE}, "a|"},
        {{'a', 'b', EDIT_HOME, EDIT_END}, "ab|"},
        {{'{', '|', '}', '~', 0x7F, 31, EDIT_PGUP, EDIT_F1}, "|"},
    };
    for (const CASE& c : cases) {
        CONSOLE::ClearEditLine();
        Keys(c.keys);
        EXPECT_STREQ(LineWithCursor().c_str(), c.expected);
    }
    // The result tells whether the key was used: 0 for a refused character or an unused editing
    // code, 1 for an inserted character.
    EXPECT_EQ(CONSOLE::EditKey('{'), 0);
    EXPECT_EQ(CONSOLE::EditKey(CONSOLE::EDIT_PGUP), 0);
    EXPECT_EQ(CONSOLE::EditKey('z'), 1);
}

TEST_F(EDIT_LINE_TEST, EnterQueuesTheLineAndEchoesIt) {
    // The text given to the variable is passed on to RecordLine, so running "t_record one" adds
    // "one;" to g_ran.
    CONSOLE::RegisterVariable("t_record", "", CONSOLE::CALL_WRAPPER1(RecordLine), 0, 0);
    Enter("t_record one");
    EXPECT_STREQ(CONSOLE::GetEditLine().c_str(), "");
    EXPECT_EQ(CONSOLE::GetCursor(), 0);
    EXPECT_STREQ(LastLine().c_str(), "t_record one");
    EXPECT_EQ(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).shownWhenClosed, 0);
    EXPECT_STREQ(g_ran.c_str(), "");  // runs with the queue, not at once
    *CONSOLE::EchoModeFlag() = 0;
    // With echo mode off the line is still queued but not printed, so the newest output line
    // remains the one from the first Enter.
    Enter("t_record two");
    *CONSOLE::EchoModeFlag() = 1;
    EXPECT_STREQ(LastLine().c_str(), "t_record one");
    const int queued = CONSOLE::GetQueueLength();
    CONSOLE::EditKey(CONSOLE::EDIT_ENTER);  // empty line: nothing
    EXPECT_EQ(CONSOLE::GetQueueLength(), queued);
    CONSOLE::RunQueue();
    // Both lines run in the order they were entered, the one that was not echoed included.
    EXPECT_STREQ(g_ran.c_str(), "one;two;");
    CONSOLE::UnregisterVariables("t_record");
}

TEST_F(EDIT_LINE_TEST, HistoryBrowsesNewestFirstAndStopsAtTheEnds) {
    CONSOLE::EditKey(CONSOLE::EDIT_UP);  // fresh history: nothing
    EXPECT_STREQ(LineWithCursor().c_str(), "|");
    Enter("echo 1");
    Enter("echo 2");
    Enter("echo 3");
    // Three lines are stored, so the fourth step up has nowhere to go and shows "echo 1" again.
    for (const char* expected : {"echo 3|", "echo 2|", "echo 1|", "echo 1|"}) {
        CONSOLE::EditKey(CONSOLE::EDIT_UP);
        EXPECT_STREQ(LineWithCursor().c_str(), expected);
    }
    CONSOLE::EditKey(CONSOLE::EDIT_DOWN);
    EXPECT_STREQ(LineWithCursor().c_str(), "echo 2|");
    // The first step reaches "echo 3" and the other two go no further; they neither wrap round nor
    // empty the line.
    Keys({CONSOLE::EDIT_DOWN, CONSOLE::EDIT_DOWN, CONSOLE::EDIT_DOWN});
    EXPECT_STREQ(LineWithCursor().c_str(), "echo 3|");  // past the newest the line stays
    // Stepping down past the newest line left the browsing position behind it, so one step up
    // shows "echo 3" again and not "echo 2".
    CONSOLE::EditKey(CONSOLE::EDIT_UP);
    EXPECT_STREQ(LineWithCursor().c_str(), "echo 3|");
}

TEST_F(EDIT_LINE_TEST, HistoryKeepsTheLast63Lines) {
    // One line more than the history holds, so "echo 1" is dropped and the remaining lines take
    // indexes 0 to 62.
    for (int i = 1; i <= 64; ++i) {
        Enter(CORE::STRING().Format("echo %d", i));
    }
    ASSERT_EQ(CONSOLE::GetHistoryCount(), CONSOLE::HISTORY_LINES);
    EXPECT_STREQ(CONSOLE::GetHistoryLine(0).c_str(), "echo 2");
    EXPECT_STREQ(CONSOLE::GetHistoryLine(62).c_str(), "echo 64");
    // More steps than there are stored lines, to show that browsing stops at the oldest one and
    // does not wrap.
    for (int i = 0; i < 70; ++i) {
        CONSOLE::EditKey(CONSOLE::EDIT_UP);
    }
    EXPECT_STREQ(CONSOLE::GetEditLine().c_str(), "echo 2");
    CONSOLE::ClearEditLine();
}

class COMPLETION_TEST : public EDIT_LINE_TEST {
protected:
    // Registered once for the whole suite, as the reset between tests leaves variables alone. The
    // names are chosen so that "cmp" matches four of them, "cmp_c" two, and "cmp_f" and "cmx" one
    // each.
    static void SetUpTestSuite() {
        for (const char* name : {"cmp_capacity", "cmp_color", "cmp_font", "cmp_version", "cmx_other"}) {
            CONSOLE::RegisterVariable(name, "", CONSOLE::AUTOSTRING_WRAPPER(), 0, 0);
        }
    }
    // The '?' stands for one character, so the pattern covers both the cmp_ and the cmx_ names.
    static void TearDownTestSuite() { CONSOLE::UnregisterVariables("cm?_*"); }

    // Output lines from `first` on, joined by '|'.
    static CORE::STRING LinesFrom(int first) {
        CORE::STRING text;
        for (int i = first; i < CONSOLE::GetLineCount(); ++i) {
            text += CONSOLE::GetLine(i).text;
            text += "|";
        }
        return text;
    }
};

TEST_F(COMPLETION_TEST, OneMatchCompletesTheWordBeforeTheCursor) {
    Type("set cmp_f rest");
    // Five steps left skip " rest": the cursor goes from 14 to 9, right behind "cmp_f". The text
    // after it must survive the completion.
    Keys(
        {CONSOLE::EDIT_LEFT, CONSOLE::EDIT_LEFT, CONSOLE::EDIT_LEFT, CONSOLE::EDIT_LEFT, CONSOLE::EDIT_LEFT});
    CONSOLE::EditKey(CONSOLE::EDIT_TAB);
    EXPECT_STREQ(LineWithCursor().c_str(), "set cmp_font| rest");
    CONSOLE::ClearEditLine();
    Type("+cmx");  // words start after '+' and '-'
    CONSOLE::EditKey(CONSOLE::EDIT_TAB);
    EXPECT_STREQ(LineWithCursor().c_str(), "+cmx_other|");
}

TEST_F(COMPLETION_TEST, SeveralMatchesAreListedAndTheWordGrowsToTheirCommonPrefix) {
    Type("cmp");
    CONSOLE::EditKey(CONSOLE::EDIT_TAB);
    // The heading and four matches are the last five lines, which puts the heading at n - 5.
    const int n = CONSOLE::GetLineCount();
    EXPECT_STREQ(CONSOLE::GetLine(n - 5).text.c_str(), "There are 4 ways to complete 'cmp':");
    for (int i = n - 4; i < n; ++i) {
        EXPECT_EQ(CONSOLE::GetLine(i).text.FindText("  cmp_"), 0);
        EXPECT_FLOAT_EQ(CONSOLE::GetLine(i).red, 0.6f);  // listing lines
    }
    // The four names agree up to "cmp_", so the word grows by the underscore and stops there.
    EXPECT_STREQ(LineWithCursor().c_str(), "cmp_|");

    CONSOLE::ClearEditLine();
    Type("cmp_c");
    CONSOLE::EditKey(CONSOLE::EDIT_TAB);
    // In the registry's order, whatever it is.
    const CORE::STRING listed = LinesFrom(CONSOLE::GetLineCount() - 3);
    EXPECT_TRUE(listed == "There are 2 ways to complete 'cmp_c':|  cmp_capacity|  cmp_color|" ||
                listed == "There are 2 ways to complete 'cmp_c':|  cmp_color|  cmp_capacity|")
        << listed.c_str();
    // "cmp_capacity" and "cmp_color" differ right after "cmp_c", so there is nothing to add and
    // the word stays as typed.
    EXPECT_STREQ(LineWithCursor().c_str(), "cmp_c|");
}

TEST_F(COMPLETION_TEST, NoMatchLeavesTheLine) {
    Type("zzq");
    CONSOLE::EditKey(CONSOLE::EDIT_TAB);
    EXPECT_STREQ(LastLine().c_str(), "zzq: cant autocomplete");
    EXPECT_STREQ(LineWithCursor().c_str(), "zzq|");
}

}  // namespace
