/*
 * Checks how script text becomes tokens, through comments, macros, conditionals and includes, and
 * where mistakes are reported. Sources are lines kept in memory under a file name; a lexer opened
 * on that name is read until the end of input, and each token is compared by code and text. Errors
 * leave the lexer as exceptions, so the token helper passes them on to the test that called it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "script/script_lexer.h"
#include "script/script_names.h"
#include "script/testing/memory_sources.h"

using SCRIPT::SCRIPT_ERROR;
using SCRIPT::SCRIPT_LEXER;

namespace {

// The test framework builds a new fixture for each test, so each one sets the sources it reads.
class LEXER : public ::testing::Test {
protected:
    static void SetLines(const std::string& name, const std::vector<std::string>& lines) {
        SCRIPT_TEST::MEMORY_SOURCES::SetLines(name, lines);
    }

    // The tokens of a source as "code:text" items.
    static std::vector<std::string> Tokens(const std::string& name) {
        SCRIPT_LEXER lexer(name);
        std::vector<std::string> tokens;
        // The end-of-input token stops the loop and is not listed. A SCRIPT_ERROR thrown on the
        // way discards the tokens gathered so far.
        for (int code = lexer.NextToken(); code != SCRIPT::kEndOfInput; code = lexer.NextToken()) {
            std::string item = std::to_string(code) + ":" + lexer.Text();
            // Integers also show their value, because the text alone does not tell how it was
            // read: "007" gives "0:007=7".
            if (code == SCRIPT::kInteger)
                item += "=" + std::to_string(lexer.Integer());
            tokens.push_back(item);
        }
        return tokens;
    }

private:
    // Not used by name: it lives from before the test body until after it, around the calls that
    // fill the sources.
    SCRIPT_TEST::MEMORY_SOURCES sources_;
};

}  // namespace

TEST_F(LEXER, SourcesGiveTheirTokens) {
    using V = std::vector<std::string>;
    // lines is the source, one entry per line without line ends, and what names the case when a
    // check fails.
    struct CASE {
        const char* what;
        std::vector<std::string> lines;
        V tokens;
    };
    // Operator tokens keep only their first character as text, so the code tells them apart: "&&"
    // is 27:& and "&" is 35:&. Macro names stay plain only inside their own expansion: with A as B
    // and B as A x, "A" becomes B, then A x, and that inner A is left alone. An #undef takes away
    // just the newest definition, so N falls back from 2 to 1.
    const CASE cases[] = {
        {"=- is one token", {"x=-1"}, V{"3:x", "21:=", "0:1=1"}},
        {"a blank makes an assignment", {"x = -1"}, V{"3:x", "25:=", "16:-", "0:1=1"}},
        {"0x vanishes", {"0x1F"}, V{"0:1=1", "3:F"}},
        {"no octal", {"007 0"}, V{"0:007=7", "0:0=0"}},
        {"integers wrap at 32 bits", {"4294967297"}, V{"0:4294967297=1"}},
        {"floats", {"1.5 2e3 3.E-1"}, V{"1:1.5", "1:2e3", "1:3.E-1"}},
        {"string escapes", {"\"a\\nb\\t\\q\""}, V{"2:a\nb\tq"}},
        {"an unclosed string is dropped", {"\"abc", "x"}, V{"3:x"}},
        {"character literal", {"'\\''"}, V{"5:'"}},
        {"operators",
         {"&& & || | != ! <= < >= > == =* =/ =% =+"},
         V{"27:&", "35:&", "28:|", "36:|", "29:!", "26:!", "32:<", "31:<", "34:>", "33:>",
           "30:=", "22:=", "23:=", "24:=", "20:="}},
        {"punctuation",
         {"{}();:,[]+*/%@"},
         V{"6:{", "7:}", "11:(", "12:)", "8:;", "9::", "10:,", "13:[", "14:]", "15:+", "17:*", "18:/", "19:%",
           "41:@"}},
        {"comments vanish", {"a // b", "c /* d", "e */ f / g"}, V{"3:a", "3:c", "3:f", "18:/", "3:g"}},
        {"**/ closes a comment", {"/* x **/ y"}, V{"3:y"}},
        {"a comment mark inside a string stays", {"\"// no\""}, V{"2:// no"}},
        {"object macro", {"#define N 5", "N", "#undef N", "N"}, V{"0:5=5", "3:N"}},
        {"a later definition hides",
         {"#define N 1", "#define N 2", "N", "#undef N", "N"},
         V{"0:2=2", "0:1=1"}},
        {"empty macro", {"#define E", "a E b"}, V{"3:a", "3:b"}},
        {"function macro keeps a parenthesised comma",
         {"#define F(a, b) a + b", "F((1,2), 3)"},
         V{"11:(", "0:1=1", "10:,", "0:2=2", "12:)", "15:+", "0:3=3"}},
        {"macros inside expansions expand",
         {"#define A 1", "#define B A + A", "B"},
         V{"0:1=1", "15:+", "0:1=1"}},
        {"a name inside its own expansion stays a name", {"#define A A + 1", "A"}, V{"3:A", "15:+", "0:1=1"}},
        {"so does one inside the expansion of a macro it expands to",
         {"#define A B", "#define B A x", "A ; B"},
         V{"3:A", "3:x", "8:;", "3:B", "3:x"}},
        {"a macro called in its own argument expands",
         {"#define T(a) (a)", "T(T(3))"},
         V{"11:(", "11:(", "0:3=3", "12:)", "12:)"}},
        {"ifdef and else", {"#ifdef X", "a", "#else", "b", "#endif", "c"}, V{"3:b", "3:c"}},
        {"ifndef", {"  #  ifndef X", "a", "#endif"}, V{"3:a"}},
        {"a nested conditional in a dead region ends the outer one",
         {"#ifdef X", "#ifdef Y", "#endif", "a"},
         V{"3:a"}},
        {"include on the first line", {"#include \"inc.h\"", "b"}, V{"0:7=7", "3:b"}},
    };
    // Set once before the loop, since the cases rewrite main.scr only. The macro S is defined and
    // used inside the included file, whose 7 comes before the b of the including one.
    SetLines("inc.h", {"#define S 7", "S"});
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines("main.scr", c.lines);
        // Catching here turns an unexpected error into a failure of this case, and the loop goes
        // on with the next.
        try {
            EXPECT_EQ(Tokens("main.scr"), c.tokens);
        } catch (const SCRIPT_ERROR& error) {
            ADD_FAILURE() << error.Describe();
        }
    }
}

TEST_F(LEXER, MistakesAreSyntaxErrorsAtTheirPlace) {
    // line counts from 0, so a mistake in the first source line is expected at 0.
    struct CASE {
        const char* what;
        std::vector<std::string> lines;
        std::string text;
        int line;
    };
    const std::string longName(1100, 'a');
    const std::string manyParameters = [] {
        std::string text = "#define M(";
        // The loop adds p0 to p32 and the last piece adds q, which makes 34 parameters.
        for (int i = 0; i < 33; ++i) text += "p" + std::to_string(i) + ",";
        return text + "q) q";
    }();
    // Each expands the next before its own body ends.
    const std::vector<std::string> deepMacros = [] {
        std::vector<std::string> lines;
        for (int i = 0; i < 70; ++i)
            lines.push_back("#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " x");
        lines.push_back("M0");
        return lines;
    }();
    const CASE cases[] = {
        {"else without if", {"a", "#else"}, "#else without #if", 1},
        {"endif without if", {"#endif"}, "#endif without #if", 0},
        {"macros that nest too deep", deepMacros, "macro M64 nests too deep", 70},
        {"too many parameters", {manyParameters}, "too many macro parameters", 0},
        {"a token too long", {longName}, "token too long", 0},
        {"an include path", {"#include \"..\\x\""}, "#include takes a bare file name: ..\\x", 0},
        {"a file that includes itself", {"#include \"main.scr\""}, "#include nests too deep: main.scr", 0},
        {"a macro call without arguments", {"#define F(a) a", "F;"}, "macro F needs its arguments", 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines("main.scr", c.lines);
        try {
            Tokens("main.scr");
            // Reached only when the whole source was read without an exception.
            ADD_FAILURE() << "no error";
        } catch (const SCRIPT_ERROR& error) {
            EXPECT_EQ(error.kind, SCRIPT_ERROR::kSyntax);
            EXPECT_EQ(error.text, c.text);
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.file, "main.scr");
        }
    }
}

TEST_F(LEXER, PlacesFollowTheFiles) {
    SetLines("main.scr", {"ab cd"});
    SCRIPT_LEXER lexer("main.scr");
    EXPECT_EQ(lexer.NextToken(), SCRIPT::kIdentifier);
    EXPECT_EQ(lexer.Line(), 0);
    // Counted from 0, column 3 is where "cd" starts: the position lies past the token just read
    // and the blank after it.
    EXPECT_EQ(lexer.Column(), 3);
    // A pushed-back "&" returns the previous token's code.
    EXPECT_EQ(lexer.NextToken(), SCRIPT::kIdentifier);
    EXPECT_EQ(lexer.NextToken(), SCRIPT::kEndOfInput);
    // At the end of input there is no place to report, so the line is -1 and the column 0. The
    // phrase appears twice in the description: first where a file name would stand, then as the
    // text passed here.
    const SCRIPT_ERROR error = lexer.Error("unexpected end of file");
    EXPECT_EQ(error.line, -1);
    EXPECT_EQ(error.column, 0);
    EXPECT_EQ(error.Describe(),
              "7 : syntax error in file unexpected end of file line -1 col 0 : unexpected end of file");

    SetLines("amp.scr", {"x &"});
    SCRIPT_LEXER amp("amp.scr");
    amp.NextToken();
    EXPECT_EQ(amp.NextToken(), SCRIPT::kAmpersand);
    amp.PushBack();
    // The tokens were x and then "&"; after the push-back the answer is the code of x, not
    // kAmpersand.
    EXPECT_EQ(amp.NextToken(), SCRIPT::kIdentifier);

    try {
        // Opening happens in the constructor, so the error comes before any token is asked for.
        // Its kind is kFile, and its description has no line or column.
        SCRIPT_LEXER missing("nothing.scr");
        ADD_FAILURE();
    } catch (const SCRIPT_ERROR& failure) {
        EXPECT_EQ(failure.kind, SCRIPT_ERROR::kFile);
        EXPECT_EQ(failure.Describe(), "1 : cannot open file nothing.scr");
    }
}

TEST_F(LEXER, IncludesResolveInTheIncludingFilesFolder) {
    // The includes give bare names, yet the sources exist only under SCRIPTS\, so each name must
    // take the folder of the file that includes it. This holds through two levels: main.scr leads
    // to part.h, and part.h to deep.h. The innermost token d comes first, as each include stands
    // ahead of its file's own text.
    SetLines("SCRIPTS\\main.scr", {"#include \"part.h\"", "x"});
    SetLines("SCRIPTS\\part.h", {"#include \"deep.h\"", "p"});
    SetLines("SCRIPTS\\deep.h", {"d"});
    EXPECT_EQ(Tokens("SCRIPTS\\main.scr"), (std::vector<std::string>{"3:d", "3:p", "3:x"}));
}

TEST(ScriptNames, OnlyBareFileNamesPass) {
    for (const char* good : {"a.scr", "mission_1.txt", "x"})
        EXPECT_TRUE(SCRIPT::IsBareScriptName(good)) << good;
    // Refused are the empty name, both slashes, a drive colon, a leading "!", ".." alone and a
    // control character.
    for (const char* bad : {"", "../x", "a\\b", "a/b", "c:x", "!MEM", "..", "a\tb"})
        EXPECT_FALSE(SCRIPT::IsBareScriptName(bad)) << bad;
    // The letter itself is allowed, so here the length of 65 is what fails.
    EXPECT_FALSE(SCRIPT::IsBareScriptName(std::string(65, 'a')));
}
