// The single-copy lock: one holder at a time, released with its holder, and
// never taken through a symbolic link.

#include "platform/system/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testing/scratch_folder.h"

namespace {

TEST(SingleInstanceLock, OneHolderAtATime) {
    TESTING::SCRATCH_FOLDER folder("instance-lock");
    platform::SINGLE_INSTANCE_LOCK first;
    platform::SINGLE_INSTANCE_LOCK second;
    ASSERT_TRUE(first.Acquire(folder.Path(), "game.lock"));
    bool alreadyHeld = false;
    EXPECT_FALSE(second.Acquire(folder.Path(), "game.lock", &alreadyHeld));
    EXPECT_TRUE(alreadyHeld);
    first.Release();
    EXPECT_TRUE(second.Acquire(folder.Path(), "game.lock"));
    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() + "/game.lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SingleInstanceLock, ASymbolicLinkIsNotFollowed) {
    TESTING::SCRATCH_FOLDER folder("instance-lock");
    const std::string target = folder.Path() + "/elsewhere";
    ASSERT_EQ(::symlink(target.c_str(), (folder.Path() + "/game.lock").c_str()), 0);
    platform::SINGLE_INSTANCE_LOCK lock;
    bool alreadyHeld = true;
    EXPECT_FALSE(lock.Acquire(folder.Path(), "game.lock", &alreadyHeld));
    EXPECT_FALSE(alreadyHeld);
    EXPECT_NE(::access(target.c_str(), F_OK), 0);  // nothing made through the link
}

TEST(SingleInstanceLock, TheFolderFollowsTheConfigurationOverride) {
    // The test main points OXLIN_CONFIG_HOME at a scratch folder.
    EXPECT_EQ(platform::InstanceLockFolder(), std::string(::getenv("OXLIN_CONFIG_HOME")));
}

}  // namespace
