// Keyword text files: lines, tokens, the value readers and their errors.

#include "scene/records/keyword_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "core/runtime/exception.h"
#include "scene/records/keyword_file_factory.h"
#include "scene/testing/bytes_stream.h"

namespace {

// A keyword table with one reader of each kind.
struct TABLE {
    // The start values differ from what the tests write, so a keyword that was not read shows up
    // as an unchanged field.
    int count = 0;
    float distance = -666.0f;
    VECTOR3 gravity{};
    CORE::STRING name = "<EMPTY>";
    int tokens = 0;

    // The readers are tried in turn and the first that knows the token ends the chain. Zero means
    // that none did, which the loader treats as an unknown keyword.
    int operator()(const char* token, FARSH_LOAD::LINE& line) {
        ++tokens;
        return FARSH_LOAD::ReadInt("Count", token, line, count) ||
               FARSH_LOAD::ReadValue("VisDist1", token, line, distance) ||
               FARSH_LOAD::ReadVector3("Gravity", token, line, gravity) ||
               FARSH_LOAD::ReadString("Name1", token, line, name);
    }
};

// The name "lod.txt" opens no file; it is there for the error messages.
TABLE Parse(const std::string& text) {
    TABLE table;
    FARSH_LOAD::LoadText(table, text.data(), static_cast<int>(text.size()), "lod.txt");
    return table;
}

// Only FL_EXCEPTION is turned into text. An exception of another type passes through and fails the
// test.
std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const FARSH_LOAD::FL_EXCEPTION& error) {
        return error.Message().c_str();
    }
    return "no error";
}

// The four lines use four ways to set off a value: an equals sign, brackets, quotes, and a blank
// with commas. The "; c" after 150 is dropped, and each line gives one token.
TEST(KeywordFileTest, ValuesAreReadAndCommentsDropped) {
    const TABLE table =
        Parse("VisDist1 = 150 ; c\r\ncount=(7)\r\nName1 = \"lod1.o6\"\r\nGravity 0,-9.8,1.5\r\n");
    EXPECT_EQ(table.distance, 150.0f);
    EXPECT_EQ(table.count, 7);
    EXPECT_STREQ(table.name.c_str(), "lod1.o6");
    EXPECT_EQ(table.gravity.y, -9.8f);
    EXPECT_EQ(table.gravity.z, 1.5f);
    EXPECT_EQ(table.tokens, 4);
}

TEST(KeywordFileTest, KeywordsMatchWithoutRegardToCase) {
    EXPECT_EQ(Parse("visdist1 = 150").distance, 150.0f);
    // Single quotes serve as well as double ones, and the blank inside them stays part of the
    // name.
    EXPECT_STREQ(Parse("NAME1 'a b.o6'").name.c_str(), "a b.o6");
}

TEST(KeywordFileTest, EmptyAndCommentLinesGiveNoToken) {
    EXPECT_EQ(Parse("\r\n; only a comment\r\n   \t\r\n").tokens, 0);
    EXPECT_EQ(Parse("").tokens, 0);
}

TEST(KeywordFileTest, LfAndCrLfEndingsReadAlike) {
    const TABLE lf = Parse("Count = 3\nVisDist1 = 2.5\nName1 = \"x\"\n");
    const TABLE crlf = Parse("Count = 3\r\nVisDist1 = 2.5\r\nName1 = \"x\"\r\n");
    // The last line has no terminator and must still be read.
    const TABLE noEnd = Parse("Count = 3\nVisDist1 = 2.5\nName1 = \"x\"");
    for (const TABLE* table : {&lf, &crlf, &noEnd}) {
        EXPECT_EQ(table->count, 3);
        EXPECT_EQ(table->distance, 2.5f);
        EXPECT_STREQ(table->name.c_str(), "x");
    }
    // Line numbers count terminators as they are found.
    EXPECT_EQ(ErrorOf("\n\r\nCount"), "There is not Count value, file: lod.txt string #3");
}

// In "VisDist1 = ; 5" the comment swallows the 5. A string without quotes, or without the closing
// one, counts as missing, and Gravity names the first component it lacks.
TEST(KeywordFileTest, MissingValuesRaiseWithKeywordFileAndLine) {
    struct CASE {
        const char* text;
        const char* message;
    } cases[] = {
        {"Gravity 1 2", "There is not z Gravity component, file: lod.txt string #1"},
        {"\r\nGravity", "There is not x Gravity component, file: lod.txt string #2"},
        {"VisDist1 = ; 5", "There is not VisDist1, file: lod.txt string #1"},
        {"Count =", "There is not Count value, file: lod.txt string #1"},
        {"Name1 = lod1.o6", "There is not Name1, file: lod.txt string #1"},
        {"Name1 = \"lod1.o6", "There is not Name1, file: lod.txt string #1"},
    };
    for (const CASE& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

// The limit is 665 characters without the terminator, and blanks count towards it even though such
// a line yields no token.
TEST(KeywordFileTest, ALineOverTheLimitRaisesNamingFileAndLine) {
    EXPECT_EQ(ErrorOf("Count 1\n" + std::string(665, ' ') + "\n"), "no error");
    EXPECT_EQ(ErrorOf("Count 1\n" + std::string(666, ' ') + "\n"),
              "Line longer than 665 characters, file: lod.txt string #2");
}

TEST(KeywordFileTest, NumbersReadInTheCLocaleWhateverTheProgramUses) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because later setlocale calls may overwrite the string behind the
    // pointer.
    const std::string saved = previous ? previous : "C";
    // In a decimal-comma locale a plain C conversion would stop at the point and read 0.5 as 0.
    // One of the two locales is enough.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    const float value = Parse("VisDist1 = 0.5").distance;
    // The locale is put back before the check, so a failure cannot leave it changed for other
    // tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(value, 0.5f);
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale installed";
}

TEST(KeywordFileTest, NonNumbersConvertAsTheCLibraryDoes) {
    EXPECT_EQ(FARSH_LOAD::ToInt("12abc"), 12);
    EXPECT_EQ(FARSH_LOAD::ToInt("abc"), 0);
    // A number too large for an int is held at the largest one instead of wrapping around.
    EXPECT_EQ(FARSH_LOAD::ToInt("99999999999"), 2147483647);
    EXPECT_EQ(FARSH_LOAD::ToFloat("-1.5e2x"), -150.0f);
    EXPECT_EQ(FARSH_LOAD::ToFloat(""), 0.0f);
}

// This message writes "string 2" where the exceptions write "string #2".
TEST(KeywordFileDeathTest, AnUnknownKeywordIsFatalWithFileAndLine) {
    EXPECT_EXIT(Parse("Count 1\r\nSpeed 4\r\n"), ::testing::ExitedWithCode(3),
                "Unrecognized key word, file: lod.txt, string 2");
}

// A factory over the same table, read from a stream.
struct TABLE_FACTORY : REGISTRY::FARSH_FACTORY<REFERENCEABLE> {
    // The factory keeps its results in the table and End returns null, so the tests read the table
    // and not a created object.
    TABLE table;
    int begun = 0, abandoned = 0;
    CORE::STRING GetClassName() const override { return "C_TABLE"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    // The table starts afresh with every read, so values from an earlier text cannot leak into the
    // next. The counters carry on.
    void Begin() override { table = TABLE{}, ++begun; }
    int Keyword(const char* token, FARSH_LOAD::LINE& line) override { return table(token, line); }
    REFERENCEABLE* End() override { return nullptr; }
    void Abandon() override { ++abandoned; }
};

GCPTR<VFS::ISTREAM> StreamOf(const std::string& bytes) {
    return GCPTR<VFS::ISTREAM>(new SCENE_TESTING::BYTES_ISTREAM(bytes, std::vector<std::string>()));
}

TEST(KeywordFileTest, TheFactoryReadsTextAndRefusesBinaryWithoutSections) {
    TABLE_FACTORY factory;
    // Four bytes are just enough. They hold the letters FAR, but the leading semicolon makes them
    // a comment in a text file.
    factory.Read(StreamOf(";FAR"));
    factory.Read(StreamOf("Count 4\nName1 = \"a\""));
    EXPECT_EQ(factory.table.count, 4);
    EXPECT_STREQ(factory.table.name.c_str(), "a");
    EXPECT_THROW(factory.Read(StreamOf("FARS\1\0\0\0")), FARSH_LOAD::FL_EXCEPTION);
    EXPECT_THROW(factory.Read(StreamOf("Gravity 1")), FARSH_LOAD::FL_EXCEPTION);
    // Shorter than the four bytes every such file starts with.
    EXPECT_THROW(factory.Read(StreamOf(";F")), CORE::IOException);
    // Begin ran for all five reads, even the one that was too short, and each of the three
    // failures was followed by Abandon.
    EXPECT_EQ(factory.begun, 5);
    EXPECT_EQ(factory.abandoned, 3);
}

}  // namespace
