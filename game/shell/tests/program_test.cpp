// The whole program in a child process, started from a scratch folder that
// holds the start-up data: headless on the recording renderer and on the
// OpenGL renderer (llvmpipe), and refused as a second copy.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/d8/gl_device.h"
#include "platform/single_instance.h"
#include "shell/chopper_application.h"
#include "shell/tests/app_test_support.h"
#include "testing/scratch_folder.h"
#include "vfs/file_interfaces.h"
#include "vfs/recognisers.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"

extern char** environ;

namespace {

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

struct RUN {
    int exitCode = -1;
    std::string output;
};

// Runs program with argument 0 naming a program in folder (so that the
// program takes folder for its own), the arguments and VEXGAME_HEADLESS=1.
RUN RunProgram(const std::string& program, const std::string& folder,
               const std::vector<std::string>& arguments) {
    const std::string outputPath = folder + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string argument0 = folder + "/vexgame";
    std::vector<std::string> texts{argument0};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"VEXGAME_HEADLESS=1"};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("VEXGAME_HEADLESS=", 0) != 0)
            environment.push_back(*entry);
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    RUN run;
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream file(outputPath);
    std::stringstream text;
    text << file.rdbuf();
    run.output = text.str();
    return run;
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
