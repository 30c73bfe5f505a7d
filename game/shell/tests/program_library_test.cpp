// The program binds the network client library when it is loaded, from its
// own folder: a copy of the program in a folder without the library does
// not start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "testing/scratch_folder.h"

extern char** environ;

namespace {

TEST(ProgramLibraryTest, CopyWithoutTheNetworkLibraryDoesNotStart) {
    TESTING::SCRATCH_FOLDER folder("vexgame-copy");
    const std::string copy = folder.Path() + "/vexgame";
    std::filesystem::copy_file(VEXGAME_PATH, copy);
    const std::string output = folder.Path() + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* arguments[] = {const_cast<char*>(copy.c_str()), const_cast<char*>("-framelimit=1"), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, copy.c_str(), &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(folder.Get("output.txt").find("libqlnknet.so"), std::string::npos) << folder.Get("output.txt");
}

}  // namespace
