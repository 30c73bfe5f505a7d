#include "platform/config_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("OXLIN_CONFIG_HOME", saved_oxlin_);
        Save("XDG_CONFIG_HOME", saved_xdg_);
    }
    void TearDown() override {
        Restore("OXLIN_CONFIG_HOME", saved_oxlin_);
        Restore("XDG_CONFIG_HOME", saved_xdg_);
    }

private:
    static void Save(const char* name, std::string& slot) {
        const char* v = std::getenv(name);
        slot = v ? v : "\x01";
    }
    static void Restore(const char* name, const std::string& slot) {
        if (slot == "\x01")
            unsetenv(name);
        else
            setenv(name, slot.c_str(), 1);
    }
    std::string saved_oxlin_, saved_xdg_;
};

TEST_F(ConfigFolderTest, OverrideWinsThenXdg) {
    setenv("OXLIN_CONFIG_HOME", "/tmp/a", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/x", 1);
    EXPECT_EQ(platform::ConfigFolder(), "/tmp/a");
    unsetenv("OXLIN_CONFIG_HOME");
    EXPECT_EQ(platform::ConfigFolder(), "/tmp/x/oxlin");
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_NE(platform::ConfigFolder().find("oxlin"), std::string::npos);
}

}  // namespace
