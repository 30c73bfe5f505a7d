/*
 * Checks that mounting the game data moves the process into the program's folder, remembers the
 * start folder and makes the settings, and that a missing data file is fatal. The current folder,
 * the settings and the packed-file path belong to the whole process, so the fixture restores the
 * folder and the path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "core/base/fatal_error.h"
#include "core/runtime/engine_module.h"
#include "core/runtime/settings.h"
#include "platform/display/message_box.h"
#include "platform/storage/current_directory.h"
#include "prefs/game_data.h"
#include "testing/fatal_throws.h"
#include "testing/scratch_folder.h"

namespace {

using TESTING::FATAL_RAISED;
using TESTING::FATAL_THROWS;

// Runs MountGameData from the start folder with the program in its own
// folder, and puts the current folder and the packed-file path back.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both values are saved before the folder changes, as MountGameData changes them again.
        savedFolder_ = platform::CurrentDirectory();
        savedPackedFile_ = CORE::GetPackedFilePath();
        ASSERT_EQ(::chdir(start.Path().c_str()), 0);
    }
    void TearDown() override {
        // Leaves the scratch folders before their members are destroyed.
        EXPECT_EQ(::chdir(savedFolder_.c_str()), 0);
        CORE::SetPackedFilePath(savedPackedFile_);
    }

    TESTING::SCRATCH_FOLDER start{"vexgame-start"};
    TESTING::SCRATCH_FOLDER program{"vexgame-program"};

private:
    std::string savedFolder_;
    CORE::STRING savedPackedFile_;
};

TEST_F(GameDataTest, TheProgramWorksInItsOwnFolderAndKeepsTheStartFolder) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // mount looks for it.
    std::ofstream(program.Path() + "/Data.o6") << "data";
    MountGameData(program.Path() + "/vexgame");
    EXPECT_EQ(platform::CurrentDirectory(), program.Path());
    EXPECT_EQ(GetStartFolder(), start.Path() + "/");
    EXPECT_STREQ(CORE::GetSetting("packedfile", "").c_str(), "Data.o6");
    EXPECT_STREQ(CORE::GetPackedFilePath().c_str(), "Data.o6");
    EXPECT_EQ(CORE::GetIntSetting("enablewater", 0), 1);
    EXPECT_EQ(GetWritableFolder(), program.Path() + "/");
    CORE::SetSetting("writefolder", start.Path().c_str());
    EXPECT_EQ(GetWritableFolder(), start.Path() + "/");
    // Emptied again so that later tests do not write into this scratch folder.
    CORE::SetSetting("writefolder", "");
}

TEST_F(GameDataTest, MissingStartupDataIsFatalAfterTheSettingIsMade) {
    // Turns the fatal error into an exception that the test can catch.
    FATAL_THROWS fatal;
    // Cleared so that the value checked at the end must come from this mount.
    CORE::SetSetting("packedfile", "");
    try {
        MountGameData(program.Path() + "/vexgame");
        FAIL() << "no fatal error";
    } catch (const FATAL_RAISED& raised) {
        EXPECT_STREQ(raised.what(), "File Data.o6 not found");
    }
    EXPECT_STREQ(CORE::GetSetting("packedfile", "").c_str(), "Data.o6");
}

}  // namespace
