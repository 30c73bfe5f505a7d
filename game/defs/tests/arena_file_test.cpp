/*
 * Writes a game definition to a scratch folder, checks the raw bytes and the file's permissions,
 * and reads it back into a new record. Damaged variants of a good file are then read to check that
 * each gives no record and the right result code.
 */
#include "defs/arena_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "defs/tests/game_def_test_support.h"
#include "testing/scratch_folder.h"

namespace {

class ArenaFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return folder.Path() + "/" + name; }
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    TESTING::SCRATCH_FOLDER folder{"arena-file"};
};

TEST_F(ArenaFileTest, FileIsTheMarkTheVersionAndTheForm) {
    const std::unique_ptr<GAME_DEF> d =
        GAME_DEF_TESTING::ReadLines({"[Main]", "Name = Saved", "Password = pw"});
    d->SetCustomArenaRules();
    ASSERT_TRUE(ARENA_FILE::Write(PathOf("Mine.gdf").c_str(), *d));
    const std::string bytes = folder.Get("Mine.gdf");
    // The head is 12 bytes of mark and 4 of version. Stopping here on a short file keeps
    // substr(16) from throwing.
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 12), "Custom Arena");
    // The length 4 is given because a string made from the literal alone would end at the first
    // zero byte.
    EXPECT_EQ(bytes.substr(12, 4), std::string("v\0\0\0", 4));
    EXPECT_EQ(bytes.substr(16), std::string(d->Packed().begin(), d->Packed().end()));
    struct stat status {};
    ASSERT_EQ(::stat(PathOf("Mine.gdf").c_str(), &status), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner only.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.Get("Mine.gdf.tmp"), "");

    // Starts at a value other than the expected one, so the check proves that Read stored its
    // result.
    ARENA_FILE::RESULT result = ARENA_FILE::kMissing;
    const std::unique_ptr<GAME_DEF> back = ARENA_FILE::Read(PathOf("Mine.gdf").c_str(), &result);
    EXPECT_EQ(result, ARENA_FILE::kRead);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name.c_str(), "Saved");
    EXPECT_EQ(back->maxClients, 256);
    EXPECT_EQ(back->lobbyIndex, 1000);
}

TEST_F(ArenaFileTest, ForeignOversizedAndBrokenFilesMakeNoRecord) {
    GAME_DEF d;
    const CORE::ARRAY<std::uint8_t> good = ARENA_FILE::Bytes(d);
    const std::string goodBytes(good.begin(), good.end());
    struct CASE {
        const char* what;
        std::string bytes;
        ARENA_FILE::RESULT result;
    };
    // The first two cases spoil the mark and byte 12, the start of the version. The other three
    // keep a good head, so they must fail as a bad form, including the one that exceeds
    // kLargestFile.
    const CASE cases[] = {
        {"other mark", "Custom Arenb" + goodBytes.substr(12), ARENA_FILE::kWrongHead},
        {"other version", goodBytes.substr(0, 12) + "w" + goodBytes.substr(13), ARENA_FILE::kWrongHead},
        {"head only", goodBytes.substr(0, 16), ARENA_FILE::kBadForm},
        {"cut form", goodBytes.substr(0, goodBytes.size() - 20), ARENA_FILE::kBadForm},
        {"too large", goodBytes + std::string(ARENA_FILE::kLargestFile, '\0'), ARENA_FILE::kBadForm},
    };
    for (const CASE& c : cases) {
        folder.Put("Bad.gdf", c.bytes);
        ARENA_FILE::RESULT result = ARENA_FILE::kRead;
        EXPECT_EQ(ARENA_FILE::Read(PathOf("Bad.gdf").c_str(), &result), nullptr) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
    ARENA_FILE::RESULT result = ARENA_FILE::kRead;
    EXPECT_EQ(ARENA_FILE::Read(PathOf("None.gdf").c_str(), &result), nullptr);
    EXPECT_EQ(result, ARENA_FILE::kMissing);
}

}  // namespace
