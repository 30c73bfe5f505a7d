/*
 * Checks prepared game data from two sides: the archive in the run folder is mounted and its
 * string tables are read back through the game's readers, and the source preparation functions are
 * run on short texts held in memory. The fixture test must mount the archive before it opens a
 * table, since tables are named by their path inside it. The source tests need no archive. They
 * feed parsed entries to a table builder and load the result again, or compare the answers for a
 * list of inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_fixture.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "files/text_buffer.h"
#include "gamedata/prepared_data.h"

namespace {

using GameData = SERVICES_TESTING::ARCHIVES;

TEST_F(GameData, TheBuiltArchiveMountsWithItsTables) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    const GAME::STRING_TABLE bugs("SYS\\bug.str");
    // Indexes 20 and 21 are read next, so the count has to exceed 21; the assertion stops the test
    // before those lookups.
    ASSERT_GT(bugs.Count(), 21);
    EXPECT_NE(bugs.GetString(20), nullptr);
    EXPECT_NE(bugs.GetString(21), nullptr);
    EXPECT_NE(GAME::GetBugText(0, "default"), "default");
    const GAME::STRING_TABLE buttons("SYS\\buttons.str");
    EXPECT_STREQ(buttons.GetString(202), "Num Enter");
    EXPECT_STREQ(buttons.GetString(43), "\\");
    EXPECT_STREQ(buttons.GetString(254), "Wheel Down");
    GAME::LoadGameTexts();
    EXPECT_STRNE(GAME::GameText(6), "");
    EXPECT_STRNE(GAME::GameText(7), "");
    EXPECT_STREQ(GAME::GameText(999), "1");
    // Pairs with the load above. The assertions that can end this test early come before that
    // load, so none of them leaves texts loaded.
    GAME::FreeGameTexts();
}

TEST(PreparedData, SourceTexts) {
    std::vector<GAMEDATA::STRING_ENTRY> entries;
    std::string error;
    // Covers a comment line, a CRLF ending, a blank line and a plain LF ending in one source. The
    // escape in entry 3 is a backslash and an n in the source, and must come out as one line
    // break.
    ASSERT_TRUE(GAMEDATA::ParseStringSource("# note\n3 a\\nb\r\n\n600 far\n", &entries, &error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "a\nb");
    GAME::STRING_TABLE table;
    const std::string plain = GAMEDATA::PlainStringTable(entries);
    ASSERT_EQ(table.LoadPlain(plain.data(), static_cast<int>(plain.size())), 1);
    EXPECT_STREQ(table.GetString(3), "a\nb");
    EXPECT_STREQ(table.GetString(600), "far") << "a gap wider than one skip";
    // Numbers 4 to 599 have no text, so the table must bridge 596 empty places. The last of them
    // reads as null, not as an empty text.
    EXPECT_EQ(table.GetString(599), nullptr);

    // The flag picks the parser: true for the sectioned config form, false for numbered strings.
    struct BAD {
        const char* text;
        bool config;
    };
    // The string cases are a word for the number, a number without text and a negative number. The
    // config cases are a key before any section, a line without an equals sign and an empty key.
    for (const BAD& bad : {BAD{"x text\n", false},
                           {"12\n", false},
                           {"-1 text\n", false},
                           {"key = value\n", true},
                           {"[s]\nno equals\n", true},
                           {"[s]\n = v\n", true}}) {
        std::vector<GAMEDATA::STRING_ENTRY> e;
        std::vector<GAMEDATA::CFG_SECTION> s;
        // Cleared for each case, so the word looked for below can't be left over from the case
        // before.
        error.clear();
        const bool parsed = bad.config ? GAMEDATA::ParseConfigSource(bad.text, &s, &error)
                                       : GAMEDATA::ParseStringSource(bad.text, &e, &error);
        EXPECT_FALSE(parsed) << bad.text;
        EXPECT_NE(error.find("line"), std::string::npos);
    }
    std::string name, stored;
    // The .txt ending marks a source form and is dropped from the stored name; raw.bin below has
    // no such form and keeps its bytes.
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("TXT\\a.cfg.txt", "[S]\nk = v\n", &name, &stored, &error));
    EXPECT_EQ(name, "TXT\\a.cfg");
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("raw.bin", "bytes", &name, &stored, &error));
    EXPECT_EQ(stored, "bytes");
    // Mission script sources are scrambled line files; a deeper folder is not
    // the script folder.
    ASSERT_TRUE(GAMEDATA::PrepareSourceFile("SCRIPTS\\a.scr", "int x;\r\nx\n", &name, &stored, &error));
    EXPECT_EQ(name, "SCRIPTS\\a.scr");
    // The CRLF and the LF source line must both give bare lines, so the expected bytes are built
    // from texts without line endings.
    EXPECT_EQ(stored, GAMEDATA::Scrambled(GAMEDATA::PlainLines({"int x;", "x"})));
    EXPECT_FALSE(GAMEDATA::IsLineFileSource("TXT\\SCRIPTS\\a.scr"));
    EXPECT_FALSE(GAMEDATA::IsLineFileSource("SCRIPTS\\deeper\\a.scr"));
    // The plane type list and the types' descriptions are line files too;
    // the list only under its own name in the planes' folder.
    struct LINE_FILE {
        const char* name;
        bool lines;
    };
    // Both path separators count, and so do the folders with a J added. The folder must match from
    // the start of the path, which rules out MORETIPS, and the ending matters: Tip1.doc is a line
    // file but Tip1.txt is not.
    for (const LINE_FILE& c : {LINE_FILE{"PLANES\\Planes.txt", true},
                               {"PLANES/Planes.txt", true},
                               {"PLANES\\DESCR\\FIGHTER1.doc", true},
                               {"PLANES\\DESCRJ\\FIGHTER1.doc", true},
                               {"Planes.txt", false},
                               {"TXT\\Planes.txt", false},
                               {"PLANES\\LIST\\Planes.txt", false},
                               {"PLANES\\LIST\\FIGHTER1.doc", false},
                               {"OBJECTS\\effects\\particle\\smoke_big.txt", true},
                               {"OBJECTS\\effects\\particle\\fx_puff.bmp", false},
                               {"OBJECTS\\effects\\smoke_big.txt", false},
                               {"TIPS\\Welcome.doc", true},
                               {"TIPS/1/Tip1.doc", true},
                               {"TIPSJ\\1\\Tip1.doc", true},
                               {"TIPS\\1\\Tip1.txt", false},
                               {"MORETIPS\\1\\Tip1.doc", false}})
        EXPECT_EQ(GAMEDATA::IsLineFileSource(c.name), c.lines) << c.name;
}

}  // namespace
