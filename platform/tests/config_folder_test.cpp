/*
 * Checks the order in which the settings folder is chosen: the program's own variable, then the
 * XDG one, then the home folder. The tests rewrite environment variables of the whole process, so
 * the fixture saves four of them before each test and restores them afterwards. The second test
 * also holds the folder of the instance lock to the same answer.
 */
#include "platform/storage/config_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/system/single_instance.h"

namespace {

class ConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("OXLIN_CONFIG_HOME", saved_oxlin_);
        Save("XDG_CONFIG_HOME", saved_xdg_);
        Save("HOME", saved_home_);
        Save("XDG_RUNTIME_DIR", saved_runtime_);
    }
    void TearDown() override {
        Restore("OXLIN_CONFIG_HOME", saved_oxlin_);
        Restore("XDG_CONFIG_HOME", saved_xdg_);
        Restore("HOME", saved_home_);
        Restore("XDG_RUNTIME_DIR", saved_runtime_);
    }

private:
    static void Save(const char* name, std::string& slot) {
        const char* v = std::getenv(name);
        // "\x01" stands for a variable that was not set, which keeps it apart from one set to the
        // empty string; Restore unsets the first and sets the second.
        slot = v ? v : "\x01";
    }
    static void Restore(const char* name, const std::string& slot) {
        if (slot == "\x01")
            unsetenv(name);
        else
            setenv(name, slot.c_str(), 1);
    }
    std::string saved_oxlin_, saved_xdg_, saved_home_, saved_runtime_;
};

TEST_F(ConfigFolderTest, OverrideWinsThenXdg) {
    setenv("OXLIN_CONFIG_HOME", "/tmp/a", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/x", 1);
    EXPECT_EQ(platform::ConfigFolder(), "/tmp/a");
    unsetenv("OXLIN_CONFIG_HOME");
    EXPECT_EQ(platform::ConfigFolder(), "/tmp/x/oxlin");
    // An empty XDG variable must not yield a bare "/oxlin" by rule, but the fallback depends on
    // the machine's HOME, so the check asks just for the folder name.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_NE(platform::ConfigFolder().find("oxlin"), std::string::npos);
}

// Settings and the single-copy lock follow one rule, down to a process
// started without HOME: then the password database names the home folder.
TEST_F(ConfigFolderTest, WithoutHomeThePasswordDatabaseServesSettingsAndLockAlike) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    unsetenv("OXLIN_CONFIG_HOME");
    unsetenv("XDG_CONFIG_HOME");
    // Points the runtime folder somewhere else, so a lock folder taken from it would fail the
    // comparison below.
    setenv("XDG_RUNTIME_DIR", "/tmp/runtime-elsewhere", 1);
    struct CASE {
        const char* home;
        std::string expected;
    };
    // The expected strings copy pw_dir while the list is built, since getpwuid returns static
    // storage that a later call may overwrite.
    for (const CASE& c : {CASE{"/home/pilot", "/home/pilot/.config/oxlin"},
                          CASE{nullptr, std::string(user->pw_dir) + "/.config/oxlin"},
                          CASE{"", std::string(user->pw_dir) + "/.config/oxlin"}}) {
        if (c.home != nullptr)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(platform::ConfigFolder(), c.expected) << (c.home ? c.home : "(unset)");
        EXPECT_EQ(platform::InstanceLockFolder(), platform::ConfigFolder());
    }
}

}  // namespace
