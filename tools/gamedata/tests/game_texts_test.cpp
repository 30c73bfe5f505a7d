/*
 * Tests the game's text tables and its two readers of plain text files on small files made for
 * each test. Table tests build scrambled string tables, put them in an archive, mount it and then
 * load the texts for the chosen language. The file tests write known bytes to the scratch folder
 * and compare both what the reader returns and what is on disk afterwards. Loaded texts and the
 * language choice are shared by the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "archive_fixture.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "gamedata/prepared_data.h"

namespace {

using GAME::TEXT_FILE;
using GAME::TEXT_LINES_FILE;

class GameTexts : public SERVICES_TESTING::ARCHIVES {
protected:
    // Runs even when an assertion ended the test early, so neither the loaded texts nor the
    // Japanese setting reaches the next test. The base teardown comes last.
    void TearDown() override {
        GAME::FreeGameTexts();
        GAME::SetJapaneseTexts(false);
        ARCHIVES::TearDown();
    }
    std::string Plain(const std::string& name, const std::string& bytes) { return Save(name, bytes); }
    // Binary mode keeps line endings as stored, which the exact comparisons below rely on. A file
    // that can't be opened gives an empty string.
    std::string Disk(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

std::string Table(std::vector<GAMEDATA::STRING_ENTRY> entries) {
    return GAMEDATA::Scrambled(GAMEDATA::PlainStringTable(std::move(entries)));
}

TEST_F(GameTexts, LoadedFromTheLanguageFolder) {
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile("TXT\\a.str", Table({{5, "five %s"}, {16, "%i messages, key %s"}}));
    // Number 6 is only in this second table, so the load has to gather texts from more than one
    // file of the folder.
    archive.AddFile("TXT\\b.str", Table({{6, "six"}}));
    archive.AddFile("TXTJ\\a.str", Table({{5, "go"}}));
    archive.AddFile("OBJECTS\\names.str", Table({{1, "Spitfire"}}));
    ASSERT_EQ(Mount("Data00.all", archive), 1);
    GAME::LoadGameTexts();
    EXPECT_STREQ(GAME::GameText(6), "six");
    EXPECT_STREQ(GAME::GameText(7), "");
    EXPECT_STREQ(GAME::ObjectTextTable()->GetString(1), "Spitfire");
    EXPECT_EQ(std::string(GAME::FillGameText(16, {4, "F1"}).c_str()), "4 messages, key F1");
    // Arguments must suit the placeholders in kind and order. With the text first and the number
    // second nothing is filled in, and the pattern comes back as it was.
    EXPECT_EQ(std::string(GAME::FillGameText(16, {"F1", 4}).c_str()), "%i messages, key %s");
    // The first set is freed before the language changes, so text 5 below must come from the new
    // load out of TXTJ.
    GAME::FreeGameTexts();
    GAME::SetJapaneseTexts(true);
    GAME::LoadGameTexts();
    EXPECT_STREQ(GAME::GameText(5), "go");
}

TEST_F(GameTexts, TextFileLinesAndComments) {
    const std::string path = Plain("lines.txt", "  Bob ; note\r\n ;only\r\n\r\nlast\n\nend");
    TEXT_FILE file;
    ASSERT_EQ(file.Open(path.c_str(), 1), 1);
    // With 1 passed, the line is cut at the semicolon but the blank before it stays. Lines with
    // nothing left but blanks are skipped, so "last" follows at once and the count is 3.
    EXPECT_STREQ(file.NextLine(1), "  Bob ");
    EXPECT_STREQ(file.NextLine(1), "last");
    EXPECT_EQ(file.CountLines(1), 3);
    EXPECT_STREQ(file.NextLine(1), "end") << "counting keeps the reader's place";
    EXPECT_EQ(file.NextLine(1), nullptr);
    file.Rewind();
    // With 0 passed, all six lines come back with comments and empty lines kept; only the line
    // endings are removed.
    const char* expected[] = {"  Bob ; note", " ;only", "", "last", "", "end"};
    for (const char* line : expected) EXPECT_STREQ(file.NextLine(0), line);
    EXPECT_EQ(file.NextLine(0), nullptr);
    TEXT_FILE missing;
    // The second argument decides how a missing file is handled: 0 returns failure quietly, 1
    // raises the fatal report caught below.
    EXPECT_EQ(missing.Open((Folder() + "/none.txt").c_str(), 0), 0);
    EXPECT_EQ(missing.NextLine(0), nullptr);
    const auto report =
        SERVICES_TESTING::CatchFatal([&] { missing.Open((Folder() + "/none.txt").c_str(), 1); });
    EXPECT_NE(report.message.find("Can't open text file"), std::string::npos);
}

TEST_F(GameTexts, QuietListSortsAndRefusesBadNames) {
    const std::string path = Plain("quiet.txt", ";one\n;two\nZed\nadam\nBob\n");
    TEXT_LINES_FILE quiet(path.c_str());
    ASSERT_EQ(quiet.Count(), 3);
    // The order is by character code, so capitals come before small letters and "adam" is last.
    // The two semicolon lines are not counted as names.
    EXPECT_STREQ(quiet.Line(0), "Bob");
    EXPECT_STREQ(quiet.Line(1), "Zed");
    EXPECT_STREQ(quiet.Line(2), "adam");
    const std::string before = Disk(path);
    EXPECT_EQ(quiet.Add("Zed"), 0);
    // A line break inside a name would put a second line into the file, so such names are refused,
    // as are duplicates and the empty name.
    EXPECT_EQ(quiet.Add("Eve\n;x"), 0);
    EXPECT_EQ(quiet.Add("Eve\r"), 0);
    EXPECT_EQ(quiet.Add(""), 0);
    EXPECT_EQ(Disk(path), before);
    EXPECT_EQ(quiet.Add("Eve"), 1);
    EXPECT_EQ(Disk(path), before + "Eve\n") << "the file as it was, with the name added";
    EXPECT_EQ(quiet.Contains("Eve"), 1);
    EXPECT_EQ(quiet.Remove("Zed"), 1);
    // Removing rewrites the whole file, unlike adding: the two comment lines shrink to bare
    // semicolons and the names come out in sorted order.
    EXPECT_EQ(Disk(path), ";\n;\nBob\nEve\nadam\n");
    EXPECT_EQ(quiet.Remove("Zed"), 0);
    EXPECT_FALSE(std::ifstream(path + ".new").good()) << "nothing left aside";
}

TEST_F(GameTexts, QuietListStartsWithItsCommentLines) {
    const std::string path = Folder() + "/new-quiet.txt";
    // A missing file counts as an empty list; the first added name creates it, with two semicolon
    // lines on top.
    TEXT_LINES_FILE quiet(path.c_str());
    EXPECT_EQ(quiet.Count(), 0);
    EXPECT_EQ(quiet.Add("Bob"), 1);
    EXPECT_EQ(Disk(path), ";\n;\nBob\n");
}

}  // namespace
