// The whole program in a child process, started from a scratch folder that
// holds the start-up data: headless on the recording renderer and on the
// OpenGL renderer (llvmpipe), and refused as a second copy.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/d8/gl_device.h"
#include "platform/single_instance.h"
#include "shell/chopper_application.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"
#include "vfs/file_interfaces.h"
#include "vfs/recognisers.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"

namespace {

using APP_TEST::RUN;
using APP_TEST::RunProgram;

// An O6 folder file made by the file system's own writer, with one file.
std::string StartupDataBytes() {
    GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile("!MEM\\app\\Data.o6", VFS::CREATE | VFS::TRUNCATE);
    {
        GCPTR<VFS::ENUMERATOR> folder = VFS::CreateFolderFile(file, 0);
        GCPTR<VFS::OFILE> inside = folder->CreateFile("startup.txt", VFS::CREATE | VFS::TRUNCATE);
        VFS_TEST::WriteText(*inside, "engine start-up data\n");
        inside.Release();
        folder->FlushCache();
    }
    return VFS_TEST::ReadAll(*file);
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program opens the sound device: the null back-end, no sound card.
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_FALSE(folder.Path().empty());
        std::ofstream(folder.Path() + "/Data.o6", std::ios::binary) << StartupDataBytes();
        folder.Put("Data00.all", APP_TEST::GameArchiveBytes());
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-run"};
};

TEST_F(ProgramTest, HeadlessOnTheRecordingRendererRunsFramesAndEndsWithZero) {
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=20"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ProgramTest, HeadlessOnOpenGlRunsFramesAndEndsWithZero) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    const RUN run = RunProgram(VEXGAME_PATH, folder.Path(), {"-framelimit=20"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// With "/Net" and no server the failure notice opens in a real box; a
// scripted click on its button (the box's cancel button at units 399, 337:
// pixels 320, 270 of the 640 x 480 headless screen) closes it and the program
// ends long before its frame limit.
TEST_F(ProgramTest, NetworkFailureNoticeClosesOnAScriptedClick) {
    folder.Put("input.txt",
               "# frame event\n1 move 320 270\n30 press 0\n31 release 0\n90 press 0\n91 release 0\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"/Net", "-framelimit=5000"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t opened = run.output.find("dialog opened: SIMPLE_CANCEL");
    const std::size_t pressed = run.output.find("cancel pressed");
    EXPECT_NE(opened, std::string::npos) << run.output;
    EXPECT_NE(pressed, std::string::npos) << run.output;
    EXPECT_LT(opened, pressed) << run.output;
}

TEST_F(ProgramTest, ABadInputScriptIsReportedAndIgnored) {
    folder.Put("input.txt", "1 jump 3\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=5"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input.txt:1: not an input event: 1 jump 3"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, WithoutStartupDataTheStartIsFatal) {
    std::remove((folder.Path() + "/Data.o6").c_str());
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=1"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("File Data.o6 not found"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, ASecondCopyEndsWithThree) {
    platform::SINGLE_INSTANCE_LOCK running;
    ASSERT_TRUE(running.Acquire(platform::InstanceLockFolder(), kInstanceLockName));
    const RUN run = RunProgram(VEXGAME_FAKE_PATH, folder.Path(), {"-framelimit=1"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("Skyrend 3.5 is already running."), std::string::npos) << run.output;
}

}  // namespace
