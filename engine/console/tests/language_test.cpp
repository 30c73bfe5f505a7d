// The command language: words, statements, registry statements and the
// built-in commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys/key_codes.h"
#include "console/keys/key_dispatch.h"
#include "console/language/builtin_commands.h"
#include "console/language/command_language.h"
#include "console/language/console_queue.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "language_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using CONSOLE::Execute;

// Runs console lines through Execute, with an activate value of 1 for a press and 0 for a release,
// and compares variable values and printed lines with the expected ones. The first tests work on
// the tokenizer alone; the others use this fixture, whose base class empties the output and the
// bindings before a test and removes entries with the prefix "t_" after it. Registry, output and
// bindings are shared by the whole process, so an entry under another prefix has to be removed by
// its own test. Printed leaves the output as it is while TakePrinted empties it, so a later check
// sees only what was printed since the last take.
class LanguageTest : public CONSOLE_LANGUAGE_TEST {
protected:
    // Makes a text variable with a value.
    static void Var(const char* name, const char* value) {
        // The wrapper is a temporary: the registry keeps its own copy, so nothing here has to
        // outlive the call. The 0 after it is the saved flag, which keeps the variable out of what
        // saveall writes.
        CONSOLE::RegisterVariable(name, "", CONSOLE::AUTOSTRING_WRAPPER(value), 0, 0);
    }
};

TEST(TokenizerTest, SplitsWordsQuotesAndSeparators) {
    struct CASE {
        const char* line;
        std::vector<std::string> words;
    };
    // An unquoted ; is a word of its own and needs no spaces around it, so "x 1;x" gives four
    // words. A quote opens a quoted word only where a word starts; inside a plain word it is an
    // ordinary character. An unknown escape such as \z gives the letter itself, a missing closing
    // quote lets the word run to the end of the line, and a lone backslash there is dropped.
    const CASE cases[] = {
        {"  a\tb  c", {"a\tb", "c"}},  // only the space ends a plain word
        {"x 1;x", {"x", "1", ";", "x"}},
        {R"("a b" "" c)", {"a b", "", "c"}},
        {R"("q\"\\\n\r\t\z")", {"q\"\\\n\r\tz"}},
        {R"("open ended)", {"open ended"}},
        {R"("lone\)", {"lone"}},
        {R"(";")", {";"}},
        {"a\"b c", {"a\"b", "c"}},
    };
    for (const CASE& c : cases) {
        CONSOLE::TOKENIZER tokenizer(c.line);
        std::vector<std::string> words;
        CORE::STRING word;
        // The end of the line is told by the return value and not by an empty word, because "" is
        // a word too. The copy takes the length along, so a NUL inside a word would not cut it
        // short.
        while (CONSOLE::NextToken(tokenizer, word))
            words.emplace_back(word.c_str(), static_cast<size_t>(word.Length()));
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(TokenizerTest, QuotingRoundTripsEveryEscape) {
    const CORE::STRING text = "a\"b\\c\nd\re\tf;g h";
    const CORE::STRING quoted = CONSOLE::QuoteString(text);
    EXPECT_EQ(quoted.Find('\n'), -1);  // a written value never breaks its line
    EXPECT_EQ(quoted.Find('\r'), -1);
    // QuoteString escapes the text but adds no quotes around it, so the caller puts them on before
    // the result can be read as one word.
    CONSOLE::TOKENIZER tokenizer("\"" + quoted + "\"");
    CORE::STRING word;
    ASSERT_TRUE(CONSOLE::NextToken(tokenizer, word));
    EXPECT_EQ(word, text);

    const CORE::STRING huge(' ', 20000);  // no length limit
    // The 20000 spaces stay as they are and the quote becomes two characters: 20000 + 2 = 20002.
    EXPECT_EQ(CONSOLE::QuoteString(huge + "\"").Length(), 20002);

    // A long value of escapes comes back whole (reading and quoting are linear).
    CORE::STRING many;
    // Even steps add one character and odd steps two, which makes 150,000 characters, and each of
    // them needs an escape.
    for (int i = 0; i < 100000; ++i) many += i % 2 ? "\"\\" : "\n";
    CONSOLE::TOKENIZER longLine("\"" + CONSOLE::QuoteString(many) + "\" next");
    ASSERT_TRUE(CONSOLE::NextToken(longLine, word));
    EXPECT_EQ(word, many);
    // Reading one more word shows that the tokenizer stopped exactly at the closing quote of the
    // long one.
    ASSERT_TRUE(CONSOLE::NextToken(longLine, word));
    EXPECT_EQ(word, "next");
}

TEST_F(LanguageTest, Echo) {
    Var("t_x", "5");
    // Echo joins its words without spaces. A word that names a variable prints as its value, even
    // in quotes, and the mask t_? stands for t_x because that is the one match, so the last
    // statement gives 5, - and 5.
    Execute("echo a b; echo \"a b\"; echo t_x; echo \"t_x\"; echo t_x \"-\" t_?", 1);
    EXPECT_EQ(TakePrinted(), (Lines{"ab", "a b", "5", "5", "5-5"}));
    Execute("echo a", 0);  // echo acts on press only
    Execute("error oops", 1);
    const Lines printed = Printed();
    ASSERT_EQ(printed, (Lines{"oops"}));
    // Lines are indexed oldest first, so the last index is the line that error has just printed.
    EXPECT_EQ(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).shownWhenClosed, 1);
}

TEST_F(LanguageTest, VariablesAreSetAndListed) {
    Var("t_x", "0");
    Execute("t_x 1; t_x", 1);
    EXPECT_EQ(ValueOf("t_x"), "1");
    EXPECT_EQ(TakePrinted(), (Lines{R"("t_x" is "1")"}));

    // Only the first word after the name becomes the value. It loses its escapes when it is
    // stored, and the listing below puts them back.
    Execute("t_x \"a \\\"q\\\"\" ignored words", 1);
    EXPECT_EQ(ValueOf("t_x"), "a \"q\"");
    Execute("t_x", 1);
    EXPECT_EQ(TakePrinted(), (Lines{R"("t_x" is "a \"q\"")"}));

    Execute("t_x 9", 0);  // a release sets nothing
    EXPECT_EQ(ValueOf("t_x"), "a \"q\"");

    Var("t_y", "2");
    CONSOLE::RegisterVariable("t_z", "", CONSOLE::CALL_WRAPPER0([] {}), 0, 0);
    Execute("t_? 7", 1);  // several matches are listed, not set
    Lines printed = TakePrinted();
    // Listings follow the hash buckets of the registry and not the order of registration, so the
    // lines are sorted before they are compared.
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, (Lines{R"("t_x" is "a \"q\"")", R"("t_y" is "2")", "t_z: is not a variable"}));
}

TEST_F(LanguageTest, SeparatorsEmptyWordsAndUnknownNames) {
    Var("t_x", "1");
    // Empty statements do nothing. The output is first taken further down, so a message from this
    // line or the next ones would show up there.
    Execute(" ; ;; ", 1);
    // Empty words in front of a statement are skipped, so t_x is still taken as the name and 2 as
    // its value.
    Execute("\"\" t_x 2", 1);
    EXPECT_EQ(ValueOf("t_x"), "2");
    // A quoted ";" is an ordinary word: outside text spliced in quotes never
    // ends its statement, so the words after it cannot run as a command.
    Execute("t_x 3 \";\" t_x", 1);
    EXPECT_EQ(ValueOf("t_x"), "3");
    Execute("echo a \";\" b; \";\" x", 1);
    EXPECT_EQ(TakePrinted(), (Lines{"a;b", ";: unknown command"}));
    // The text starts with a quote that would close the word if it were not escaped, and t_x 4
    // would then run as a statement. Echo has to print it whole, followed by ;, the 3 held by t_x
    // and the plain 5.
    const CORE::STRING outside = "\"; t_x 4; echo \\\"\n";
    Execute("echo \"" + CONSOLE::QuoteString(outside) + "\" \"" + CONSOLE::QuoteString(";") + "\" t_x 5", 1);
    EXPECT_EQ(ValueOf("t_x"), "3");
    EXPECT_EQ(TakePrinted(), (Lines{std::string(outside.c_str()) + ";35"}));  // echo shows t_x as its value
    // An unknown name costs only its own statement: the words 1 and 2 are skipped up to the
    // separator, and echo still runs.
    Execute("t_nothing 1 2; echo next", 1);
    EXPECT_EQ(Printed(), (Lines{"t_nothing: unknown command", "next"}));
}

// Commands record their argument here.
std::string g_commandArgument;
// The text alone cannot tell a call with an empty argument from no call at all, so the calls are
// counted too.
int g_commandCalls = 0;

TEST_F(LanguageTest, CommandsGetOneArgument) {
    CONSOLE::RegisterVariable("t_cmd", "", CONSOLE::CALL_WRAPPER1([](const CORE::STRING& text) {
                                  g_commandArgument = text.c_str();
                                  ++g_commandCalls;
                              }),
                              0, 0);
    // The counter is a global and keeps its value when the test is repeated in one process.
    g_commandCalls = 0;
    // The first call gets "first" and the word after it is dropped; the second has no word and
    // gets an empty text, which is what remains in g_commandArgument.
    Execute("t_cmd first second; t_cmd", 1);
    EXPECT_EQ(g_commandCalls, 2);
    EXPECT_EQ(g_commandArgument, "");
    Execute("t_cmd x", 0);
    EXPECT_EQ(g_commandCalls, 2);
}

TEST_F(LanguageTest, HoldFormSetsAVariableWhileAKeyIsDown) {
    int fire = 0;
    CONSOLE::RegisterVariable("t_fire", "", CONSOLE::BOOL_WRAPPER(&fire), 0, 0);
    struct CASE {
        const char* line;
        int activate;
        int expected;
    };
    // The rows share fire and run in order. The + form writes the activate value itself and
    // ignores further words, while the - form writes 0 in both cases: the last row starts from 1
    // and still ends at 0 on a release.
    const CASE cases[] = {
        {"+t_fire", 1, 1}, {"+t_fire", 0, 0}, {"-t_fire", 1, 0}, {"+t_fire extra", 1, 1}, {"-t_fire", 0, 0}};
    for (const CASE& c : cases) {
        Execute(c.line, c.activate);
        EXPECT_EQ(fire, c.expected) << c.line << " " << c.activate;
    }

    // The same through a key binding: down while A is held.
    CONSOLE::Bind(CONSOLE::KEY_A, "+t_fire");
    // The second argument of KeyEvent is 0 for a press and 1 for a release, the opposite of the
    // activate value of Execute.
    CONSOLE::KeyEvent(CONSOLE::KEY_A, 0, 0);
    EXPECT_EQ(fire, 1);
    CONSOLE::KeyEvent(CONSOLE::KEY_A, 1, 0);
    EXPECT_EQ(fire, 0);
    // The wrapper holds the address of the local fire, so the entry has to go before this function
    // returns. TearDown would remove it only after fire is gone.
    CONSOLE::UnregisterVariables("t_fire");
}

TEST_F(LanguageTest, ToggleCyclesThroughValues) {
    Var("t_mode", "MID");
    struct CASE {
        const char* before;
        const char* after;
    };
    // The current value is looked up without regard to case and the next word is stored as it is
    // written: MID gives high, and high, being the last, wraps round to low. A value that is not
    // in the list, such as "other", starts again at the first word.
    for (const CASE& c :
         {CASE{"MID", "high"}, CASE{"high", "low"}, CASE{"other", "low"}, CASE{"low", "mid"}}) {
        Execute(CORE::STRING("t_mode ") + c.before, 1);
        Execute("toggle t_mode low mid high", 1);
        EXPECT_EQ(ValueOf("t_mode"), c.after) << c.before;
    }
    Execute("toggle t_mode low high", 0);  // release: skipped
    EXPECT_EQ(ValueOf("t_mode"), "mid");

    Var("t_flag", "on");
    // Without value words the variable switches between 0 and 1. The text "on" counts as set, so
    // the first toggle gives 0 and the second gives 1.
    Execute("toggle t_flag", 1);
    EXPECT_EQ(ValueOf("t_flag"), "0");
    Execute("toggle t_flag", 1);
    EXPECT_EQ(ValueOf("t_flag"), "1");
    Execute("+toggle t_flag", 0);  // acts on release too
    EXPECT_EQ(ValueOf("t_flag"), "0");

    // A value word naming a variable stands for its value, unless quoted.
    Var("t_other", "b");
    Execute("t_mode a; toggle t_mode a t_other", 1);
    EXPECT_EQ(ValueOf("t_mode"), "b");
    Execute("t_mode a; toggle t_mode a \"t_other\"", 1);
    EXPECT_EQ(ValueOf("t_mode"), "t_other");
    EXPECT_TRUE(Printed().empty());
}

TEST_F(LanguageTest, ToggleErrors) {
    Var("t_a1", "x");
    Var("t_a2", "y");
    CONSOLE::RegisterVariable("t_cmd", "", CONSOLE::CALL_WRAPPER0([] {}), 0, 0);
    // Each of the six statements prints one line and the next one still runs. A command is refused
    // both as the target and as an unquoted value word, and so is a mask.
    Execute("toggle; toggle t_none; toggle t_a? 1; toggle t_cmd; toggle t_a1 t_cmd; toggle t_a1 1 t_a?", 1);
    EXPECT_EQ(Printed(), (Lines{"toggle: parameter(s) expected", "t_none: unknown variable",
                                "t_a?: toggle: masks are not accepted", "t_cmd: not a variable",
                                "t_cmd: toggle: not a variable - use quotes",
                                "t_a?: toggle: masks are not accepted - use quotes"}));
    // The last statement had a usable value 1 before the refused mask, yet t_a1 is unchanged:
    // nothing is stored when a word is refused.
    EXPECT_EQ(ValueOf("t_a1"), "x");
}

TEST_F(LanguageTest, Arithmetic) {
    Var("t_speed", "2.50");
    // The missing increment is reported, but the value is still read and written back as a number,
    // which turns 2.50 into 2.5.
    Execute("add t_speed", 1);
    EXPECT_EQ(TakePrinted(), (Lines{"add: increment was expected"}));
    EXPECT_EQ(ValueOf("t_speed"), "2.5");
    // 2.5 + 1.5 = 4, then 5 after inc, 4.75 after sub and 3.75 after dec.
    Execute("add t_speed 1.5; inc t_speed; sub t_speed 0.25; dec t_speed", 1);
    EXPECT_EQ(ValueOf("t_speed"), "3.75");
    Execute("add t_speed 100", 0);
    EXPECT_EQ(ValueOf("t_speed"), "3.75");
    Execute("add; sub t_speed; add t_nothing 1; inc", 1);
    EXPECT_EQ(Printed(), (Lines{"add: parameter was expected", "sub: decrement was expected",
                                "t_nothing: unknown variable", "inc: parameter was expected"}));
}

// Whole numbers stay exact and other values keep their full precision.
TEST_F(LanguageTest, ArithmeticKeepsEveryDigit) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so whole numbers need integer
    // arithmetic. Once a result leaves the signed 64-bit range it becomes a double: 7 minus -2^63
    // is 2^63 + 7, and it rounds to 2^63 because doubles there are 2048 apart. A text that is no
    // number counts as 0, so "abc" becomes 1.
    const struct {
        const char* value;
        const char* line;
        const char* result;
    } cases[] = {
        {"999999", "inc t_n", "1000000"},
        {"-1000000", "dec t_n", "-1000001"},
        {"2147483647", "add t_n 1", "2147483648"},
        {"9007199254740993", "add t_n 2", "9007199254740995"},
        {"1234567.25", "inc t_n", "1234568.25"},
        {"0.1", "add t_n 0.2", "0.30000000000000004"},
        {"2.5", "add t_n 0.5", "3"},
        {"1e300", "add t_n 1e300", "2e+300"},
        {"9223372036854775807", "inc t_n", "9223372036854775808"},
        {"7", "sub t_n -9223372036854775808", "9223372036854775808"},  // beyond 64 bits: a double
        {"abc", "inc t_n", "1"},
    };
    for (const auto& c : cases) {
        // A second registration of a name ends the process, so the entry of the previous row is
        // removed first. On the first pass nothing matches, which is no error.
        CONSOLE::UnregisterVariables("t_n");
        Var("t_n", c.value);
        Execute(c.line, 1);
        EXPECT_EQ(ValueOf("t_n"), c.result) << c.value << " " << c.line;
    }
}

TEST_F(LanguageTest, PushAndPopRestoreEveryMatch) {
    Var("t_a1", "1");
    Var("t_a2", "2");
    Var("t_a3", "3");
    // The last text pushed comes off first, so pop has to serve the matches in the reverse of the
    // order push used; otherwise the variables would get each other's values back.
    Execute("push t_a*; t_a1 x; t_a2 y; t_a3 z; pop t_a*", 1);
    EXPECT_EQ(ValueOf("t_a1"), "1");
    EXPECT_EQ(ValueOf("t_a2"), "2");
    EXPECT_EQ(ValueOf("t_a3"), "3");

    // A mask that matches nothing pushes its own text.
    Execute("push literal; pop t_a1", 1);
    EXPECT_EQ(ValueOf("t_a1"), "literal");
    // An empty stack gives empty texts.
    Execute("pop t_a*", 1);
    EXPECT_EQ(ValueOf("t_a2"), "");
    // Without a mask the top is dropped (also on release).
    Execute("push a; push b; pop", 1);
    Execute("push c; pop", 0);  // push acts on press only; pop drops "a"
    Execute("pop t_a3", 1);
    EXPECT_EQ(ValueOf("t_a3"), "");
    Execute("push; pop t_none", 1);
    EXPECT_EQ(Printed(), (Lines{"push: parameter was expected", "t_none: unknown variable"}));
}

TEST_F(LanguageTest, VarSetvarAndHelp) {
    // The second var finds the name already there and leaves its value alone, so "hello" survives.
    // The bare var at the end only reports the missing name.
    Execute("var t_new; t_new hello; var t_new; var", 1);
    EXPECT_EQ(ValueOf("t_new"), "hello");
    Execute("setvar t_console_sv; t_sv_x 1", 1);  // no entry "t_sv_x": unknown
    // The entry made by setvar has the prefix sv_, while the setting it writes goes by the name
    // without it.
    Execute("sv_t_console_sv abc", 1);
    EXPECT_EQ(std::string(CORE::GetSetting("t_console_sv", "")), "abc");
    Execute("setvar t_console_sv", 1);
    EXPECT_EQ(TakePrinted(),
              (Lines{"t_new: variable already exist", "var: variable name was expected",
                     "t_sv_x: unknown command", "sv_t_console_sv: setting variable already exist"}));
    // TearDown removes "t_*" only, and this name starts with sv_.
    CONSOLE::UnregisterVariables("sv_t_console_sv");

    // A + at the start of a description is not part of the text: help prints it in front of the
    // name.
    CONSOLE::RegisterVariable("t_help", "+saved one", CONSOLE::AUTOSTRING_WRAPPER(), 1, 0);
    CONSOLE::RegisterVariable("t_helpcmd", "does it", CONSOLE::CALL_WRAPPER0([] {}), 0, 0);
    // In the first columns V stands for a variable, S for one that is saved and F for a command.
    Execute("help t_help; help t_helpcmd; help t_nope; help", 1);
    EXPECT_EQ(Printed(), (Lines{"VS +t_help: saved one", "F   t_helpcmd: does it", "t_nope: unknown variable",
                                "help: parameter was expected"}));
}

TEST_F(LanguageTest, BindingsFromTheLanguage) {
    // A key without a folder goes to the current one, "game". The $ parts folder and key just as /
    // does, which is why the complaint names b1 alone. The two failing statements add no binding.
    Execute("bind a \"echo x\"; bind menu/ctrl+b \"echo y\"; bind menu$b1 z; unbind game/nosuchkey", 1);
    // The pointer is kept for the whole test and its count follows the later statements.
    const CONSOLE::BINDING_LIST* list = CONSOLE::GetBindings();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(std::string(list->First()->value.folder), "game");
    EXPECT_EQ(std::string(list->Last()->value.folder), "menu");
    EXPECT_EQ(list->Last()->value.key, CONSOLE::KEY_B | CONSOLE::KEYMOD_CTRL);
    EXPECT_EQ(std::string(CONSOLE::GetBindFolder()), "game");  // the folder of an operation is restored
    EXPECT_EQ(TakePrinted(), (Lines{"b1: invalid keyname", "nosuchkey: invalid keyname"}));

    // With no command text, bind lists the binding of that key instead of changing it. Key names
    // print in capitals and with their folder, whatever the case they were typed in.
    Execute("bind a; bind menu/a; bindlist", 1);
    EXPECT_EQ(TakePrinted(), (Lines{R"(bind "game/A" "echo x")", "No bindings found",
                                    R"(bind "game/A" "echo x")", R"(bind "menu/CTRL+B" "echo y")"}));
    Execute("unbind menu/ctrl+b; unbindfolder; bind", 1);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(TakePrinted(), (Lines{"unbindfolder: folder mask expected", "bind: keyname was expected"}));
    Execute("unbindfolder GAME", 0);  // acts on release too, folder without case
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(LanguageTest, LongWordsStayBounded) {
    const CORE::STRING huge('x', 10000);
    Var("t_long", "");
    Execute("t_long \"" + huge + "\"", 1);
    EXPECT_EQ(ValueOf("t_long").size(), 10000u);
    // The 10000 letters are first an unknown command name and then an echo text whose quote is
    // never closed. Each must still give exactly one line.
    Execute(huge + "; echo \"" + huge, 1);
    const Lines printed = Printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].size(), size_t(CONSOLE::PRINT_BUFFER_SIZE - 1));  // the output cuts the line
    EXPECT_EQ(printed[1].size(), size_t(CONSOLE::PRINT_BUFFER_SIZE - 1));
}

TEST_F(LanguageTest, QueueRunsLinesOfTheNextFrameInOrder) {
    Var("t_q", "");
    CONSOLE::RegisterVariable("t_enqueue", "",
                              CONSOLE::CALL_WRAPPER0([] { CONSOLE::Enqueue("echo appended", 1); }), 0, 0);
    // t_enqueue adds its line while the queue is running. That line joins behind the three already
    // waiting and still runs in the same RunQueue, so "appended" is printed last.
    CONSOLE::Enqueue("t_q a; echo queued; t_enqueue", 1);
    // Under Execute a missing script raises an exception. The queue turns it into a printed line
    // and goes on with the lines after it.
    CONSOLE::Enqueue("exec t_missing_script.cfg", 1);
    // The activate value is stored with its line: a + form queued with 0 writes "0" when it runs.
    CONSOLE::Enqueue("+t_q", 0);
    CONSOLE::Enqueue("t_q", 1);
    EXPECT_EQ(ValueOf("t_q"), "");
    CONSOLE::RunQueue();
    EXPECT_EQ(CONSOLE::GetQueueLength(), 0);
    EXPECT_EQ(ValueOf("t_q"), "0");
    EXPECT_EQ(Printed(),
              (Lines{"queued", "t_missing_script.cfg: script not found", R"("t_q" is "0")", "appended"}));
}

TEST_F(LanguageTest, QuitRequest) {
    // The release is tried first, because once the press has raised the request the flag could no
    // longer show that a release leaves it alone.
    Execute("quit", 0);
    EXPECT_EQ(CONSOLE::IsQuitRequested(), 0);
    Execute("quit", 1);
    EXPECT_EQ(CONSOLE::IsQuitRequested(), 1);
}

// Every built-in name finds its built-in; names differing in case, length or
// one byte do not. The name counts up to its first NUL byte.
TEST_F(LanguageTest, BuiltinNamesAreMatchedExactly) {
    const char* builtins[] = {"cls",  "push",    "pop",          "var",       "setvar",     "exec",
                              "help", "varlist", "toggle",       "+toggle",   "inc",        "dec",
                              "add",  "sub",     "bindlist",     "testinput", "saveall",    "savebindings",
                              "bind", "unbind",  "unbindfolder", "unbindall", "unaliasall", "quit",
                              "echo", "error"};
    const char* others[] = {"",        "CLS",           "Echo",          "cl",  "clsx", "echo2", "toggle+",
                            "-toggle", "unbindfolders", "savebindingsx", "bin", "xvar", "t_var"};
    for (const char* name : builtins) {
        // The tokenizer holds only a separator, so a command finds no argument, and the activate
        // value 0 keeps press-only ones such as quit idle. The result tells only whether the name
        // was recognised.
        CONSOLE::TOKENIZER tokenizer(";");
        EXPECT_TRUE(CONSOLE::RunBuiltinCommand(name, tokenizer, 0)) << name;
    }
    for (const char* name : others) {
        CONSOLE::TOKENIZER tokenizer(";");
        EXPECT_FALSE(CONSOLE::RunBuiltinCommand(name, tokenizer, 0)) << name;
    }
    CONSOLE::TOKENIZER tokenizer(";");
    // The length 5 is given because the NUL after "cls" would otherwise end the text and the x
    // would be lost.
    EXPECT_TRUE(CONSOLE::RunBuiltinCommand(CORE::STRING::FromBytes(5, "cls\0x"), tokenizer, 0));
}

}  // namespace
