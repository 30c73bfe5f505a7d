/*
 * Checks the readers of scrambled text files: the numbered string table, the raw buffer and the
 * line reader. The tests build the plain bytes by hand, scramble them, mount them in an archive
 * and load them through the class under test. Many inputs end without a terminator or stop short,
 * because the readers must stay within the file's size.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive_fixture.h"
#include "files/text_buffer.h"
#include "files/word_scrambler.h"
#include "gamedata/prepared_data.h"

namespace {

using GAME::STRING_TABLE;
using GAME::TEXT_BUFFER;
using GAME::TEXT_READER;

using TextFiles = SERVICES_TESTING::ARCHIVES;

// Builds the 8 bytes that open a string file: its first and last entry numbers, low byte first.
// The cast to unsigned keeps the shifts well defined for negative numbers.
std::string Head(std::int32_t first, std::int32_t last) {
    std::string out;
    for (std::int32_t v : {first, last})
        for (int shift = 0; shift < 32; shift += 8)
            out += static_cast<char>((static_cast<std::uint32_t>(v) >> shift) & 0xFF);
    return out;
}

std::string Text(const STRING_TABLE& table, int n) {
    const char* text = table.GetString(n);
    return text != nullptr ? text : "<none>";
}

TEST_F(TextFiles, EntriesAndSkipsFillTheirNumbers) {
    GAMEDATA::ARCHIVE_WRITER archive;
    // After "A" fills 10, an empty entry stands at 11 and its following byte, 2, skips two more
    // numbers. "B" therefore lands on 14.
    archive.AddFile("a.str", GAMEDATA::Scrambled(Head(10, 14) + std::string("A\0\0\2B\0", 6)));
    archive.AddFile("b.str", GAMEDATA::Scrambled(Head(2, 3) + std::string("low\0", 4)));
    // Entries past the last number are ignored; a missing last terminator ends at the data.
    archive.AddFile("c.str", GAMEDATA::Scrambled(Head(0, 1) + std::string("x\0y\0past\0", 9)));
    archive.AddFile("d.str", GAMEDATA::Scrambled(Head(0, 0) + "open"));
    archive.AddFile("short.str", GAMEDATA::Scrambled(std::string("\1\0\0\0", 4)));
    ASSERT_EQ(Mount("t.all", archive), 1);

    STRING_TABLE table("a.str");
    // The count is the last number plus one, not the number of strings present.
    EXPECT_EQ(table.Count(), 15);
    EXPECT_EQ(Text(table, 10), "A");
    for (int n : {11, 12, 13}) EXPECT_EQ(Text(table, n), "<none>");
    EXPECT_EQ(Text(table, 14), "B");
    // Loading again adds to the same table: entry 2 is new and entry 14 stays from the first file.
    table.Load("b.str");
    EXPECT_EQ(table.Count(), 15) << "a lower file does not shrink the table";
    EXPECT_EQ(Text(table, 2), "low");
    EXPECT_EQ(Text(table, 14), "B");
    EXPECT_EQ(table.Load("missing.str"), 0);
    // Four bytes cannot hold the 8-byte head. Like the missing file, this one fails and leaves the
    // table as it was.
    EXPECT_EQ(table.Load("short.str"), 0);
    EXPECT_EQ(table.Count(), 15);

    STRING_TABLE past("c.str");
    EXPECT_EQ(past.Count(), 2);
    EXPECT_EQ(Text(past, 1), "y");
    STRING_TABLE open("d.str");
    EXPECT_EQ(Text(open, 0), "open");
}

// Words are 4 bytes, so of these ten the first eight are scrambled and the last two, "89", are
// stored as they are.
TEST_F(TextFiles, PrivateCopiesUnscrambleWholeWordsOnly) {
    const std::string plain = "0123456789";
    std::string stored = plain;
    GAME::ScrambleWords(stored.data(), stored.size());
    EXPECT_NE(stored.substr(0, 8), plain.substr(0, 8));
    EXPECT_EQ(stored.substr(8), "89");
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile("ten", stored);
    ASSERT_EQ(Mount("t.all", archive), 1);
    TEXT_BUFFER copy, borrowed, missing;
    // The second argument asks for a private copy, which is unscrambled. With 0 the buffer does
    // not own its data and shows the stored bytes, still scrambled.
    ASSERT_EQ(copy.LoadFile("ten", 1), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.Data()), 10), plain);
    ASSERT_EQ(borrowed.LoadFile("ten", 0), 1);
    EXPECT_FALSE(borrowed.Owned());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(borrowed.Data()), 10), stored);
    EXPECT_EQ(missing.LoadFile("none", 1), 0);
    EXPECT_EQ(missing.Size(), 0);
}

TEST_F(TextFiles, LineReaderStaysInsideTheData) {
    GAMEDATA::ARCHIVE_WRITER archive;
    // Ten bytes holding three lines: the second is empty, and the third ends with the data and has
    // no terminator.
    archive.AddFile("lines", GAMEDATA::Scrambled(std::string("one\0\0three", 10)));
    ASSERT_EQ(Mount("t.all", archive), 1);
    TEXT_READER reader;
    ASSERT_EQ(reader.Open("lines"), 1);
    // Counting must not move the reader, as the next call still returns the first line.
    EXPECT_EQ(reader.CountLines(), 3);
    EXPECT_STREQ(reader.NextLine(), "one");
    EXPECT_STREQ(reader.NextLine(), "");
    EXPECT_STREQ(reader.NextLine(), "three");
    // The index counts from 0 and names the line returned last.
    EXPECT_EQ(reader.LineIndex(), 2);
    EXPECT_EQ(reader.NextLine(), nullptr);
}

}  // namespace
