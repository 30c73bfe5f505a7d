#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/drawing.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/text/multibyte_text.h"

namespace {

// The recording host's font: every byte 8 pixels, so a double-byte
// character is two single-byte widths.
constexpr int kChar = 8;

// Shift-JIS fixtures.
const std::string A = "\x82\xa0";       // hiragana a
const std::string Open = "\x81\x69";    // full-width opening parenthesis
const std::string Stop = "\x81\x42";    // ideographic full stop
const std::string SmallA = "\x82\x9f";  // small hiragana a
const std::string FullA = "\x82\x60";   // full-width Latin A
const std::string Kanji = "\x88\x9f";   // a kanji

class MultibyteText : public ::testing::Test {
protected:
    explicit MultibyteText(bool japanese = true) { UI::SetJapaneseMode(japanese); }
    ~MultibyteText() override { UI::SetJapaneseMode(false); }

    static std::vector<std::string> Wrap(const std::string& text, int width) {
        UI::SetWrapText(text.c_str());
        std::vector<std::string> lines;
        CORE::STRING line;
        for (int guard = 0; guard < 100 && UI::WrapNextLine(line, width, 0) != 0; ++guard)
            lines.emplace_back(line.c_str());
        return lines;
    }

    UI_TESTING::RECORDING_HOST host;
};

TEST_F(MultibyteText, TheBreakMovesBackOverCharactersTheRulesForbid) {
    struct CASE {
        const char* what;
        std::string text;
        int widthChars;
        int expected;
    };
    const CASE cases[] = {
        {"a line never ends with an opening parenthesis", A + A + Open + A, 6, 4},
        {"a line never begins with an ideographic full stop", A + A + Stop, 4, 2},
        {"nor with a small kana", A + A + SmallA + A, 4, 2},
        {"both rules walk back twice", A + Open + A + Stop, 6, 2},
        {"until no break is left", Open + A + Stop, 4, 0},
        {"a break right after a blank is accepted", "a " + A + Stop, 5, 2},
        {"everything fits: the break after the last double-byte character", A + A, 10, 4},
        {"single-byte characters allow no break", "abcdef", 4, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(UI::FindLineBreak("", c.text.c_str(), c.widthChars * kChar, 0), c.expected) << c.what;
    // The prefix takes its share of the width.
    EXPECT_EQ(UI::FindLineBreak("xx", (A + A).c_str(), 4 * kChar, 0), 2);
}

TEST_F(MultibyteText, TheRuleSetsReadWholeCharacters) {
    EXPECT_TRUE(UI::IsNoLineEndChar(Open.c_str()));
    EXPECT_TRUE(UI::IsNoLineEndChar("("));
    EXPECT_FALSE(UI::IsNoLineEndChar(A.c_str()));
    EXPECT_TRUE(UI::IsNoLineStartChar(Stop.c_str()));
    EXPECT_TRUE(UI::IsNoLineStartChar("\xb0"));  // the half-width prolonged sound mark
    EXPECT_FALSE(UI::IsNoLineStartChar(""));
    EXPECT_FALSE(UI::IsNoLineEndChar(""));
    // "\x81(" is a double-byte character, not the parenthesis after a byte.
    EXPECT_FALSE(UI::IsNoLineEndChar("\x81("));
}

TEST_F(MultibyteText, WrappingJapaneseText) {
    // A single word wider than the line is split at the width.
    EXPECT_EQ(Wrap(A + A + A + A + A, 6 * kChar), (std::vector<std::string>{A + A + A, A + A}));
    // A character wider than the line still moves on, one per line.
    EXPECT_EQ(Wrap(A + A, kChar), (std::vector<std::string>{A, A}));
    // Words join with one blank; the next word's allowed part fills the line.
    EXPECT_EQ(Wrap("ab  " + A + A + A, 6 * kChar), (std::vector<std::string>{"ab " + A, A + A}));
    // The opening parenthesis goes to the next line with what it opens
    // (narrowed when the text is taken).
    EXPECT_EQ(Wrap(A + A + Open + A, 6 * kChar), (std::vector<std::string>{A + A, "(" + A}));
    EXPECT_EQ(Wrap(A + A + "\x81\x75" + A, 6 * kChar), (std::vector<std::string>{A + A, "\x81\x75" + A}));
    // Full-width Latin letters narrow when the text is taken.
    EXPECT_EQ(Wrap(FullA + FullA, 10 * kChar), std::vector<std::string>{"AA"});
    EXPECT_TRUE(Wrap("   ", 10 * kChar).empty());
}

TEST_F(MultibyteText, NarrowingToSingleBytes) {
    CORE::STRING out;
    EXPECT_TRUE(UI::ToSingleByteText(out, (FullA + "b").c_str()));
    EXPECT_STREQ(out.c_str(), "Ab");
    EXPECT_FALSE(UI::ToSingleByteText(out, Kanji.c_str()));
    EXPECT_FALSE(UI::ToSingleByteText(out, "\xb1"));  // half-width katakana
    EXPECT_FALSE(UI::ToSingleByteText(out, ""));

    int cursor = 0;
    UI::NormalizeDoubleByteText(out, cursor, (FullA + A + FullA).c_str(), 4);
    EXPECT_STREQ(out.c_str(), ("A" + A + "A").c_str());
    EXPECT_EQ(cursor, 3);  // the cursor after the first two characters: 1 + 2
}

TEST_F(MultibyteText, CharactersAndFittingCounts) {
    EXPECT_EQ(UI::MbCharLength(A.c_str()), 2);
    EXPECT_EQ(UI::MbCharLength("\x82"), 1);   // a lead byte at the end stands alone
    EXPECT_EQ(UI::MbCharLength("\x82 "), 1);  // nor does a blank end a double-byte character
    EXPECT_EQ(UI::MbCharLength(""), 0);
    EXPECT_EQ(UI::MbPreviousChar((A + "b").c_str(), 2), 0);
    EXPECT_EQ(UI::MbPreviousChar((A + "b").c_str(), 3), 2);
    // Double-byte characters are never split.
    EXPECT_EQ(UI::CountFittingBytes(("a" + A + A).c_str(), 2 * kChar, 0), 1);
    EXPECT_EQ(UI::CountFittingBytes(("a" + A + A).c_str(), 3 * kChar, 0), 3);
    EXPECT_EQ(UI::CountFittingBytes(("a" + A).c_str(), 100, 0), 3);
    // The chat log's first line: what the line took and the blanks after it.
    EXPECT_EQ(UI::JapaneseLineLength(("ab  " + A + A + A).c_str(), 6 * kChar, 0), 6);
    EXPECT_EQ(UI::JapaneseLineLength("ab", 100, 0), 2);
}

TEST_F(MultibyteText, WordsAndBlanks) {
    EXPECT_STREQ(UI::NextWord(" \tab cd").c_str(), "ab");
    CORE::STRING text = " \tab \t cd";
    UI::SkipWord(text);
    EXPECT_STREQ(text.c_str(), "cd");
    text = "\t x";
    UI::TrimLeadingBlanks(text);
    EXPECT_STREQ(text.c_str(), "x");
}

class MultibyteTextOutsideJapanese : public MultibyteText {
protected:
    MultibyteTextOutsideJapanese() : MultibyteText(false) {}
};

TEST_F(MultibyteTextOutsideJapanese, EveryByteIsACharacterAndLongWordsAreCutByFit) {
    EXPECT_EQ(UI::MbCharLength(A.c_str()), 1);
    EXPECT_EQ(UI::FindLineBreak("", (A + A).c_str(), 100, 0), 0);
    EXPECT_EQ(Wrap("abcdefghij", 4 * kChar), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(Wrap("ab cd ef", 5 * kChar), (std::vector<std::string>{"ab cd", "ef"}));
    CORE::STRING out;
    EXPECT_FALSE(UI::ToSingleByteText(out, FullA.c_str()));
    int cursor = 0;
    UI::NormalizeDoubleByteText(out, cursor, FullA.c_str(), 2);
    EXPECT_STREQ(out.c_str(), FullA.c_str());
    EXPECT_EQ(cursor, 2);
}

}  // namespace
