// Whole-file reads and the synced write-aside replacement of small files.

#include "platform/storage/whole_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/storage/file_service.h"
#include "testing/scratch_folder.h"

namespace {

// Each test gets a scratch folder of its own, so names such as list.txt do not meet between tests.
// Read reports a failed read against the test but still returns the text, letting the comparison
// run too.
class WholeFilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return scratch_.Path() + "/" + name; }
    static std::string Read(const std::string& path) {
        std::string text;
        EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
        return text;
    }

    TESTING::SCRATCH_FOLDER scratch_{"whole-files"};
};

TEST_F(WholeFilesTest, ReplacingWritesAsideThenSwitches) {
    const std::string path = Path("list.txt");
    std::string text;
    EXPECT_FALSE(platform::ReadWholeFile(path, text));
    EXPECT_FALSE(platform::PathExists(path));
    ASSERT_TRUE(platform::ReplaceWholeFile(path, "one\n", 4));
    // The zero byte in the middle shows that the given length decides, not a terminator; the
    // string is built with an explicit 7 for the same reason. The suffix argument names the aside
    // file, here list.txt.new.
    ASSERT_TRUE(platform::ReplaceWholeFile(path, std::string("two\0two", 7).data(), 7, ".new"));
    EXPECT_EQ(Read(path), std::string("two\0two", 7));
    EXPECT_FALSE(platform::PathExists(path + ".new")) << "the aside file was renamed";
    EXPECT_TRUE(platform::CanReadFile(path));
    // A folder in the way of the aside name: the old content stays.
    std::filesystem::create_directory(path + ".tmp");
    // No suffix is given here, so the aside name is list.txt.tmp, which the folder occupies.
    EXPECT_FALSE(platform::ReplaceWholeFile(path, "three", 5));
    EXPECT_EQ(Read(path), std::string("two\0two", 7));
    // A missing folder: nothing is made.
    EXPECT_FALSE(platform::ReplaceWholeFile(Path("none/list.txt"), "x", 1));
    EXPECT_FALSE(platform::PathExists(Path("none")));
}

// A given mode is the file's whatever the creation mask; without one the
// mask decides.
TEST_F(WholeFilesTest, ReplacingGivesTheFileItsMode) {
    const std::string path = Path("settings.reg");
    // A known mask makes the results predictable: 0777 would turn into 0755 if the mask were
    // applied, and the masked default of 0644 is 0666 without the bits in 022. The mask belongs to
    // the whole process, so the old one is put back at the end.
    const mode_t previousMask = ::umask(022);
    const struct {
        int mode;
        mode_t expected;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0777, 0777}, {platform::kMaskedFileMode, 0644}};
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::ReplaceWholeFile(path, "k=v\n", 4, ".tmp", c.mode)) << c.mode;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected) << c.mode;
        EXPECT_EQ(Read(path), "k=v\n");
    }
    ::umask(previousMask);
}

TEST_F(WholeFilesTest, AppendingMakesTheFileAndAddsAtItsEnd) {
    const std::string path = Path("log.txt");
    // The first round creates the file and the second adds to it, so both the synced and the
    // unsynced path leave their "ab".
    for (bool sync : {true, false}) ASSERT_TRUE(platform::AppendToFile(path, "ab", 2, sync));
    EXPECT_EQ(Read(path), "abab");
    EXPECT_FALSE(platform::AppendToFile(Path("none/log.txt"), "ab", 2));
}

TEST_F(WholeFilesTest, ATemporaryFileTakesThePermissionsOfItsModel) {
    const std::string model = Path("film.flm");
    ASSERT_TRUE(platform::ReplaceWholeFile(model, "film", 4));
    ::chmod(model.c_str(), 0640);
    // One model exists with mode 0640 and the other does not exist. The temporary file copies the
    // mode of the first, and stays at 0600, open to its owner alone, for the second.
    for (const std::string& like : {model, Path("missing.flm")}) {
        const std::string temporary = platform::MakeTemporaryFile(scratch_.Path() + "/", like);
        ASSERT_FALSE(temporary.empty());
        struct stat status {};
        ASSERT_EQ(::stat(temporary.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, like == model ? 0640u : 0600u) << like;
        EXPECT_TRUE(platform::SyncFileAt(temporary));
        if (like == model) {
            EXPECT_EQ(platform::RenameOver(temporary, model), 0);
            // The temporary file was empty, so the model reading as empty proves that the rename
            // replaced its content.
            EXPECT_EQ(Read(model), "");
        } else {
            EXPECT_TRUE(platform::RemoveFile(temporary));
            // Removing a file that is already gone counts as a failure.
            EXPECT_FALSE(platform::RemoveFile(temporary));
        }
    }
    EXPECT_TRUE(platform::MakeTemporaryFile(Path("none/"), model).empty());
}

// A new file is made once: an existing name, a dangling link and a missing
// folder are refused, and nothing existing is emptied.
TEST_F(WholeFilesTest, ANewFileIsNeverAnExistingOneNorThroughALink) {
    const std::string path = Path("film.Vex");
    EXPECT_EQ(platform::CreateNewFile(path), platform::NEW_FILE::CREATED);
    ASSERT_TRUE(platform::ReplaceWholeFile(path, "kept", 4));
    EXPECT_EQ(platform::CreateNewFile(path), platform::NEW_FILE::EXISTS);
    EXPECT_EQ(Read(path), "kept");
    std::filesystem::create_symlink(Path("elsewhere"), Path("link.Vex"));
    // The link's target does not exist, so a plain open with creation would follow the link and
    // make the target. The next check makes sure that did not happen.
    EXPECT_NE(platform::CreateNewFile(Path("link.Vex")), platform::NEW_FILE::CREATED);
    EXPECT_FALSE(std::filesystem::exists(Path("elsewhere")));
    EXPECT_EQ(platform::CreateNewFile(Path("missing/film.Vex")), platform::NEW_FILE::FAILED);
}

}  // namespace
