/*
 * Writes small archives, mounts them and checks what can then be read back by path, found by
 * pattern or traced to its archive. The tests build contents with ARCHIVE_WRITER and go through
 * the fixture's Save, Mount and Read, where Read gives "<missing>" for a path that does not open.
 * The mounted set and the mapping switch belong to RFILE_SYSTEM and not to an object, so a test
 * that loops over cases unmounts before it starts the next one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <unordered_map>

#include "archive_fixture.h"
#include "base/checksums.h"
#include "core/base/byte_order.h"
#include "files/word_scrambler.h"

namespace {

using GAME::RFILE;
using GAME::RFILE_FIND;
using GAME::RFILE_SYSTEM;
using GAMEDATA::ARCHIVE_WRITER;

using ReadFileSystem = SERVICES_TESTING::ARCHIVES;

TEST_F(ReadFileSystem, LaterArchivesReplaceAndDelete) {
    ARCHIVE_WRITER first, second;
    first.AddFile("TXT\\a.str", "first a");
    first.AddFile("TXT\\b.str", "first b");
    first.AddFile("SYS\\bug.str", "bug");
    second.AddFile("TXT\\a.str", "second a");
    second.DeletePath("TXT\\b.str");
    // No earlier archive holds this path, and deleting it must not stop the mount: the count below
    // is still 2.
    second.DeletePath("TXT\\never.str");
    Save("Data00.all", first.Write(1000));
    Save("Data01.all", second.Write(2000));
    // The limit of 20 is more than the two files saved, so the result also shows that numbering
    // stops at the first absent name.
    EXPECT_EQ(RFILE_SYSTEM::MountAll((Folder() + "/Data%02i.all").c_str(), 20), 2);
    EXPECT_EQ(Read("TXT\\a.str"), "second a");
    EXPECT_EQ(Read("TXT\\b.str"), "<missing>");
    EXPECT_EQ(Read("sys\\BUG.STR"), "bug");
    EXPECT_EQ(Read("SYS/bug.str"), "<missing>") << "'/' is not a separator";
    // The search ignores case in the folder, and b.str must not turn up although the first archive
    // still stores it.
    RFILE_FIND find;
    const auto* file = find.Begin("txt", "*.str");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file->path.c_str()), "TXT\\a.str");
    EXPECT_EQ(find.Next(), nullptr);
    EXPECT_EQ(find.Begin("nowhere", "*"), nullptr);
    // The archive a file comes from, by the name it was mounted with.
    EXPECT_EQ(std::string(RFILE_SYSTEM::ArchiveNameOf("txt\\A.STR").c_str()), Folder() + "/Data01.all");
    EXPECT_EQ(std::string(RFILE_SYSTEM::ArchiveNameOf("SYS\\bug.str").c_str()), Folder() + "/Data00.all");
    EXPECT_EQ(RFILE_SYSTEM::ArchiveNameOf("TXT\\b.str").Length(), 0) << "deleted by the later archive";
    EXPECT_EQ(RFILE_SYSTEM::ArchiveNameOf("TXT").Length(), 0) << "a folder";
}

TEST_F(ReadFileSystem, StampsMustFollowWithinAYear) {
    struct CASE {
        std::uint32_t secondStamp;
        int mounted;
    };
    const std::uint32_t base = 1000000000;
    // A later stamp may equal the one before it or exceed it by up to 365 days (31536000 seconds).
    // 400 days is too far and one second earlier is out of order, so in those two cases the first
    // archive alone stays mounted.
    const CASE cases[] = {{base + 31536000, 2}, {base + 400 * 86400, 1}, {base - 1, 1}, {base, 2}};
    for (const CASE& c : cases) {
        ARCHIVE_WRITER archive;
        archive.AddFile("x", "x");
        Save("Data00.all", archive.Write(base));
        Save("Data01.all", archive.Write(c.secondStamp));
        EXPECT_EQ(RFILE_SYSTEM::MountAll((Folder() + "/Data%02i.all").c_str(), 2), c.mounted)
            << c.secondStamp;
        // The next case saves under the same two names and counts its mounts from nothing.
        RFILE_SYSTEM::UnmountAll();
    }
}

TEST_F(ReadFileSystem, ReadsStopAtTheSizeReadWholeOrMapped) {
    ARCHIVE_WRITER archive;
    archive.AddFile("a", "12345");
    archive.AddFile("b", "after");
    // Both ways of reaching the bytes must give the same results, so the same steps run with
    // mapping off and then on.
    for (bool map : {false, true}) {
        RFILE_SYSTEM::SetMapping(map);
        ASSERT_EQ(Mount("one.all", archive), 1);
        RFILE file("A");
        char buffer[16] = {};
        // Three of the five bytes are passed over, so a request for 16 returns the 2 that are left
        // and the next one returns 0. The zeroed buffer supplies the terminator that the string
        // comparison needs.
        file.Seek(3);
        EXPECT_EQ(file.Read(buffer, 16), 2);
        EXPECT_STREQ(buffer, "45");
        EXPECT_EQ(file.Read(buffer, 16), 0);
        EXPECT_EQ(Read("b"), "after");
        RFILE_SYSTEM::UnmountAll();
    }
    // The setting would otherwise outlast this test.
    RFILE_SYSTEM::SetMapping(false);
}

// Two archive paths with one checksum, found by trying names.
std::pair<std::string, std::string> CollidingPaths() {
    std::unordered_map<std::uint32_t, std::string> seen;
    // The fixed seed makes every run find the same pair. With 32-bit checksums a collision is to
    // be expected after roughly 80,000 names, so the endless loop ends quickly.
    std::mt19937 random(36);
    for (;;) {
        std::string path = "TXT\\";
        for (int i = 0; i < 7; ++i) path += static_cast<char>('a' + random() % 26);
        // emplace leaves an existing entry alone, so on a repeated checksum the iterator leads to
        // the earlier path.
        const auto [at, added] = seen.emplace(GAME::Crc32NoCase(path.c_str()), path);
        // Drawing the same name twice also repeats the checksum, but that is no collision.
        if (!added && at->second != path)
            return {at->second, path};
    }
}

// A lookup that trusted the checksum alone would return one file's contents for both names, so the
// stored path has to decide.
TEST_F(ReadFileSystem, PathsWithOneChecksumOpenTheirOwnFiles) {
    const auto [one, other] = CollidingPaths();
    ASSERT_EQ(GAME::Crc32NoCase(one.c_str()), GAME::Crc32NoCase(other.c_str()));
    ARCHIVE_WRITER archive;
    archive.AddFile(one, "one");
    archive.AddFile(other, "other");
    ASSERT_EQ(Mount("one.all", archive), 1);
    EXPECT_EQ(Read(one.c_str()), "one");
    EXPECT_EQ(Read(other.c_str()), "other");
}

TEST_F(ReadFileSystem, BrokenArchivesAreSkippedWhole) {
    ARCHIVE_WRITER archive;
    archive.AddFile("Folder\\a", "aaaa");
    archive.AddFile("b", "bbbb");
    const std::string good = archive.Write(5);
    for (const SERVICES_TESTING::BROKEN_ARCHIVE& c : SERVICES_TESTING::BrokenArchives(good)) {
        const char* what = c.why != nullptr ? c.why : "not an archive";
        EXPECT_EQ(RFILE_SYSTEM::Mount(Save("bad.all", c.bytes).c_str()), 0) << what;
        // File "b" is in the archive the broken ones are made from, so finding it would mean that
        // a refused archive had left entries behind.
        EXPECT_EQ(Read("b"), "<missing>") << what;
    }
    // The unbroken bytes must still mount after the whole run of refusals.
    EXPECT_EQ(RFILE_SYSTEM::Mount(Save("good.all", good).c_str()), 1);
    EXPECT_EQ(Read("folder\\A"), "aaaa");
    EXPECT_EQ(RFILE_SYSTEM::ArchiveChecksum(),
              GAME::Crc32Bytes(archive.PlainTables().data(), archive.PlainTables().size()));
}

}  // namespace
