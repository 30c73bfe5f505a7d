#include "base/interfaces.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/testing/scoped_interface.h"
#include "core/base/fatal_error.h"

namespace {

struct PROBE {
    static constexpr const char* kInterfaceName = "TEST_PROBE";
    static constexpr int kInterfaceVersion = 2;
    virtual ~PROBE() = default;
    virtual int Answer() = 0;
};

struct OLD_PROBE {
    static constexpr const char* kInterfaceName = "TEST_PROBE";
    static constexpr int kInterfaceVersion = 1;
};

struct PROBE_42 : PROBE {
    int Answer() override { return 42; }
};

struct PROBE_7 : PROBE {
    int Answer() override { return 7; }
};

struct FATAL_RAISED : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InterfacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = CORE::SetFatalHandler([](const char* text) { throw FATAL_RAISED(text); });
    }
    void TearDown() override {
        GAME::Remove<PROBE>();
        CORE::SetFatalHandler(previous_);
    }

    template <class CALL>
    static std::string FatalText(CALL call) {
        try {
            call();
        } catch (const FATAL_RAISED& raised) {
            return raised.what();
        }
        return "(no fatal error)";
    }

private:
    CORE::FATAL_HANDLER previous_ = nullptr;
};

TEST_F(InterfacesTest, AnInstalledInterfaceAnswersThroughUse) {
    PROBE_42 probe;
    EXPECT_FALSE(GAME::IsInstalled<PROBE>());
    GAME::Install<PROBE>(probe);
    EXPECT_TRUE(GAME::IsInstalled<PROBE>());
    EXPECT_EQ(GAME::Use<PROBE>().Answer(), 42);
    GAME::Remove<PROBE>();
    EXPECT_FALSE(GAME::IsInstalled<PROBE>());
}

TEST_F(InterfacesTest, FaultsEndInAFatalErrorNamingTheInterface) {
    PROBE_42 probe;
    PROBE_7 other;
    EXPECT_NE(FatalText([] { GAME::Use<PROBE>(); }).find("TEST_PROBE (version 2) was not installed"),
              std::string::npos);
    GAME::Install<PROBE>(probe);
    EXPECT_NE(FatalText([&] { GAME::Install<PROBE>(other); }).find("TEST_PROBE is installed twice"),
              std::string::npos);
    EXPECT_NE(FatalText([] { GAME::IsInstalled<OLD_PROBE>(); }).find("version 1 asked, version 2 installed"),
              std::string::npos);
    EXPECT_EQ(GAME::Use<PROBE>().Answer(), 42);
}

TEST_F(InterfacesTest, InstalledNamesAndVersionsKeepTheirOrder) {
    PROBE_42 probe;
    const int before = GAME::INTERFACES::InstalledCount();
    GAME::Install<PROBE>(probe);
    ASSERT_EQ(GAME::INTERFACES::InstalledCount(), before + 1);
    EXPECT_STREQ(GAME::INTERFACES::InstalledName(before), "TEST_PROBE");
    EXPECT_EQ(GAME::INTERFACES::InstalledName(before + 1), nullptr);
    EXPECT_EQ(GAME::INTERFACES::InstalledName(-1), nullptr);
    EXPECT_EQ(GAME::INTERFACES::InstalledVersion(before), PROBE::kInterfaceVersion);
    EXPECT_EQ(GAME::INTERFACES::InstalledVersion(before + 1), 0);
    EXPECT_EQ(GAME::INTERFACES::InstalledVersion(-1), 0);
}

TEST_F(InterfacesTest, AScopedInterfaceStandsInAndGivesTheOldOneBack) {
    PROBE_42 probe;
    PROBE_7 stand_in;
    GAME::Install<PROBE>(probe);
    {
        GAME_TESTING::SCOPED_INTERFACE<PROBE> scoped(stand_in);
        EXPECT_EQ(GAME::Use<PROBE>().Answer(), 7);
    }
    EXPECT_EQ(GAME::Use<PROBE>().Answer(), 42);
    GAME::Remove<PROBE>();
    {
        GAME_TESTING::SCOPED_INTERFACE<PROBE> scoped(stand_in);
        EXPECT_EQ(GAME::Use<PROBE>().Answer(), 7);
    }
    EXPECT_FALSE(GAME::IsInstalled<PROBE>());
}

// The change count moves with every install and removal, never with a
// look-up or a removal of a name not installed.
TEST_F(InterfacesTest, TheChangeCountMovesWithInstallsAndRemovals) {
    PROBE_42 probe;
    const unsigned start = GAME::INTERFACES::ChangeCount();
    GAME::Install<PROBE>(probe);
    EXPECT_EQ(GAME::INTERFACES::ChangeCount(), start + 1);
    EXPECT_TRUE(GAME::IsInstalled<PROBE>());
    EXPECT_EQ(GAME::INTERFACES::ChangeCount(), start + 1);
    GAME::Remove<PROBE>();
    EXPECT_EQ(GAME::INTERFACES::ChangeCount(), start + 2);
    GAME::Remove<PROBE>();
    EXPECT_EQ(GAME::INTERFACES::ChangeCount(), start + 2);
}

}  // namespace
