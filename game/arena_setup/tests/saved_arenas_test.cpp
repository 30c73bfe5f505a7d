/*
 * Checks how arenas are saved, listed, read and deleted as files in the NewArenas folder under the
 * write folder. Each test points the write folder setting at a scratch folder, so the files can be
 * inspected or planted directly. Saving and deleting return 0 or a message number, while reading
 * returns a definition together with a message number.
 */
#include "arena_setup/wizard/saved_arenas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/runtime/settings.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "testing/scratch_folder.h"

namespace {

namespace SAVED = UI::SAVED_ARENAS;

class SavedArenas : public ::testing::Test {
protected:
    // The slash is added because the setting is used as a prefix for paths such as
    // NewArenas/one.gdf.
    void SetUp() override { CORE::SetSetting("writefolder", (folder.Path() + "/").c_str()); }
    // The setting outlives the fixture, so it must not keep pointing at this test's folder.
    void TearDown() override { CORE::SetSetting("writefolder", ""); }
    static std::unique_ptr<GAME_DEF> Definition(const char* name) {
        std::unique_ptr<GAME_DEF> d = GAME_DEF_TESTING::ReadLines({"[Main]", std::string("Name = ") + name});
        d->SetCustomArenaRules();
        return d;
    }
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    TESTING::SCRATCH_FOLDER folder{"saved-arenas"};
};

TEST_F(SavedArenas, SavingMakesTheFolderAndAnOwnerOnlyFileThatReadsBack) {
    const std::unique_ptr<GAME_DEF> d = Definition("Saved");
    const std::string name = SAVED::TrimmedName("  My Arena ");
    ASSERT_EQ(name, "My Arena");
    ASSERT_EQ(SAVED::Save(name, *d), 0);
    const std::string bytes = folder.Get("NewArenas/My Arena.gdf");
    ASSERT_GT(bytes.size(), 16u);
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. The head is twelve letters and four version bytes; 'v' is 118, and a file with
    // 'w', 119, is refused in the reading test.
    EXPECT_EQ(bytes.substr(0, 16), std::string("Custom Arenav\0\0\0", 16));
    EXPECT_EQ(bytes.substr(16), std::string(d->Packed().begin(), d->Packed().end()));
    struct stat status {};
    ASSERT_EQ(::stat((folder.Path() + "/NewArenas/My Arena.gdf").c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(SAVED::Exists("My Arena"));

    SAVED::READ_RESULT back = SAVED::Read("My Arena");
    EXPECT_EQ(back.message, 0);
    ASSERT_NE(back.definition, nullptr);
    EXPECT_STREQ(back.definition->name.c_str(), "Saved");
}

TEST_F(SavedArenas, NamesThatCouldLeaveTheFolderOrHideAreRefused) {
    const std::unique_ptr<GAME_DEF> d = Definition("x");
    for (const char* typed : {"", "   ", "a.b", "a:b", "a/b", "a\\b", "a$b", "..", "a\nb", "a\tb"}) {
        // Trimming removes only the outer blanks, so the forbidden characters inside a name reach
        // each call.
        const std::string name = SAVED::TrimmedName(typed);
        EXPECT_FALSE(SAVED::IsValidName(name)) << typed;
        EXPECT_EQ(SAVED::Save(name, *d), SAVED::kCannotSave) << typed;
        EXPECT_EQ(SAVED::Read(name).definition, nullptr) << typed;
        EXPECT_EQ(SAVED::Delete(name), SAVED::kDeleteFailed) << typed;
    }
    // None of the refused saves left a file behind.
    EXPECT_TRUE(SAVED::List().empty());
    // A byte above 127 is allowed in a name, as the last entry shows.
    for (const char* good : {"Arena", "My Arena 2", "a-b_c", "\xc4rena"})
        EXPECT_TRUE(SAVED::IsValidName(good)) << good;
}

TEST_F(SavedArenas, ListShowsValidGdfNamesInAnyCaseSortedAndSkipsTheRest) {
    // The skipped files fail either by their ending, such as A.gdf.tmp, or by the name before it:
    // a.b has a dot, x$ a forbidden sign, and .gdf no name at all.
    for (const char* file :
         {"b.gdf", "A.GDF", "c.Gdf", "a.b.gdf", "x$.gdf", "notes.txt", ".gdf", "A.gdf.tmp"})
        folder.Put(std::string("NewArenas/") + file, "x");
    EXPECT_EQ(SAVED::List(), (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(SavedArenas, ReadingRefusesShortForeignAndOtherVersionFilesAndIgnoresMissingOnes) {
    const std::unique_ptr<GAME_DEF> d = Definition("Saved");
    ASSERT_EQ(SAVED::Save("good", *d), 0);
    const std::string good = folder.Get("NewArenas/good.gdf");
    // Each case damages a copy of a file that reads well, so only the named damage can cause the
    // refusal. The cut form keeps its head whole and loses its last 20 bytes, yet gives the same
    // message as a wrong head.
    const struct {
        const char* what;
        std::string bytes;
        int message;
    } cases[] = {
        {"ten bytes", good.substr(0, 10), SAVED::kWrongHead},
        {"head only", good.substr(0, 16), SAVED::kWrongHead},
        {"other case", "custom arena" + good.substr(12), SAVED::kWrongHead},
        {"version 119", good.substr(0, 12) + "w" + good.substr(13), SAVED::kWrongVersion},
        {"cut form", good.substr(0, good.size() - 20), SAVED::kWrongHead},
        {"empty", "", SAVED::kWrongHead},
    };
    for (const auto& c : cases) {
        folder.Put("NewArenas/bad.gdf", c.bytes);
        const SAVED::READ_RESULT result = SAVED::Read("bad");
        EXPECT_EQ(result.definition, nullptr) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
    const SAVED::READ_RESULT missing = SAVED::Read("missing");
    EXPECT_EQ(missing.definition, nullptr);
    // A missing file is not reported: the definition is null and the message is 0. A caller
    // therefore cannot take message 0 alone as success.
    EXPECT_EQ(missing.message, 0);
}

TEST_F(SavedArenas, OverwritingReplacesTheFileAndDeletingRemovesIt) {
    ASSERT_EQ(SAVED::Save("one", *Definition("First")), 0);
    ASSERT_EQ(SAVED::Save("one", *Definition("Second")), 0);
    EXPECT_STREQ(SAVED::Read("one").definition->name.c_str(), "Second");
    EXPECT_EQ(SAVED::Delete("one"), 0);
    EXPECT_FALSE(SAVED::Exists("one"));
    EXPECT_EQ(SAVED::Delete("one"), SAVED::kDeleteFailed);
}

TEST_F(SavedArenas, AFolderThatCannotBeMadeOrWrittenIsReported) {
    // A plain file already holds the folder's name, so the folder can neither be made nor written
    // into.
    folder.Put("NewArenas", "a file where the folder should be");
    EXPECT_EQ(SAVED::Save("one", *Definition("x")), SAVED::kCannotSave);
}

}  // namespace
