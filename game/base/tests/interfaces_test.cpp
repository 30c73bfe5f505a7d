/*
 * Exercises the table that holds one installed object per interface name, and the typed calls that
 * install, look up and remove it. The fixture turns fatal errors into exceptions so that a test
 * can read their text, and it removes the probe afterwards because the table outlives a single
 * test. The installed objects are locals of the tests, so the checks compare addresses or answers
 * to tell which object a look-up gives after installs, removals, scoped replacements and version
 * mismatches.
 */
#include "base/interfaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/testing/scoped_interface.h"
#include "core/base/fatal_error.h"

namespace {

struct PROBE {
    static constexpr const char* kInterfaceName = "TEST_PROBE";
    static constexpr int kInterfaceVersion = 2;
    virtual ~PROBE() = default;
    virtual int Answer() = 0;
};

// Shares its name with PROBE but asks for version 1, so that a look-up meets a version mismatch.
struct OLD_PROBE {
    static constexpr const char* kInterfaceName = "TEST_PROBE";
    static constexpr int kInterfaceVersion = 1;
};

struct PROBE_42 : PROBE {
    int Answer() override { return 42; }
};

// Answers differently from PROBE_42, which lets a test tell which of the two is installed.
struct PROBE_7 : PROBE {
    int Answer() override { return 7; }
};

struct FATAL_RAISED : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InterfacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Throwing leaves the failing call at once and brings control back to FatalText, with the
        // message kept in the exception.
        previous_ = CORE::SetFatalHandler([](const char* text) { throw FATAL_RAISED(text); });
    }
    void TearDown() override {
        // The probe was a local of the test body and no longer exists here, so its entry must not
        // stay for the next test. Removing a name that is not installed does nothing, so tests may
        // also remove it themselves.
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
        // This text holds none of the messages searched for, so a missing fatal error fails the
        // test.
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
    // The refused second installation and the mismatched question leave the first object in place.
    EXPECT_EQ(GAME::Use<PROBE>().Answer(), 42);
}

TEST_F(InterfacesTest, InstalledNamesAndVersionsKeepTheirOrder) {
    PROBE_42 probe;
    // Other interfaces may already be in the table, so positions are counted from here: the new
    // entry comes last, at index before. Indexes outside the table give a null name and version 0.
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
        // With nothing installed beforehand, the end of the scope leaves the name uninstalled
        // again.
        GAME_TESTING::SCOPED_INTERFACE<PROBE> scoped(stand_in);
        EXPECT_EQ(GAME::Use<PROBE>().Answer(), 7);
    }
    EXPECT_FALSE(GAME::IsInstalled<PROBE>());
}

// The change count moves with every install and removal, never with a
// look-up or a removal of a name not installed.
TEST_F(InterfacesTest, TheChangeCountMovesWithInstallsAndRemovals) {
    PROBE_42 probe;
    // The count runs on from one test to the next, so only differences from this start are
    // compared.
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

// Has a name of its own, so installing or removing it changes the table without changing the
// answer for PROBE.
struct OTHER {
    static constexpr const char* kInterfaceName = "TEST_OTHER";
    static constexpr int kInterfaceVersion = 1;
};

// Each step changes the table (or not) and then asks, twice, for the probe
// through every typed look-up: the kept answer follows every change.
TEST_F(InterfacesTest, TheTypedLookUpFollowsEveryChangeOfTheTable) {
    PROBE_42 first;
    PROBE_7 second, stand_in;
    OTHER other;
    // Being optional lets one step begin the replacement and a later one end it. It is declared
    // after the objects it refers to, so it is destroyed before them.
    std::optional<GAME_TESTING::SCOPED_INTERFACE<PROBE>> scoped;
    struct STEP {
        const char* what;
        std::function<void()> change;
        // Null means that the probe must not be found after this step.
        PROBE* expected;
    };
    const STEP steps[] = {
        {"nothing installed", [] {}, nullptr},
        {"installed", [&] { GAME::Install<PROBE>(first); }, &first},
        {"another interface installed", [&] { GAME::Install<OTHER>(other); }, &first},
        {"removed", [] { GAME::Remove<PROBE>(); }, nullptr},
        {"a removal of nothing", [] { GAME::Remove<PROBE>(); }, nullptr},
        {"replaced while removed", [&] { GAME::Install<PROBE>(second); }, &second},
        {"replaced without a look-up between",
         [&] {
             // Both changes happen before the next look-up, so an answer kept from the step before
             // would still point to second.
             GAME::Remove<PROBE>();
             GAME::Install<PROBE>(first);
         },
         &first},
        {"a scoped stand-in", [&] { scoped.emplace(stand_in); }, &stand_in},
        {"the other removed under the stand-in", [] { GAME::Remove<OTHER>(); }, &stand_in},
        {"the stand-in gone", [&] { scoped.reset(); }, &first},
        {"removed again", [] { GAME::Remove<PROBE>(); }, nullptr},
        {"a scoped stand-in over nothing", [&] { scoped.emplace(stand_in); }, &stand_in},
        {"the stand-in gone again", [&] { scoped.reset(); }, nullptr},
    };
    for (const STEP& step : steps) {
        step.change();
        // The first ask has to notice the change, and the second must repeat the same answer with
        // the table unchanged.
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(GAME::Installed<PROBE>(), step.expected) << step.what;
            EXPECT_EQ(GAME::IsInstalled<PROBE>(), step.expected != nullptr) << step.what;
            // Use is fatal when nothing is installed, so it is asked only where an object is
            // expected.
            if (step.expected != nullptr) {
                EXPECT_EQ(&GAME::Use<PROBE>(), step.expected) << step.what;
            }
        }
    }
}

// A version mismatch is never kept as an answer: it is fatal on every ask,
// also after the right version was found under the same name, and a thread
// of its own finds what the table holds.
TEST_F(InterfacesTest, TheTypedLookUpKeepsNoFaultAndServesEveryThread) {
    PROBE_42 probe;
    GAME::Install<PROBE>(probe);
    EXPECT_EQ(&GAME::Use<PROBE>(), &probe);
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_NE(
            FatalText([] { GAME::Installed<OLD_PROBE>(); }).find("version 1 asked, version 2 installed"),
            std::string::npos);
    PROBE* seen = nullptr;
    // Joining before the comparison makes the thread's write to seen visible here. Installed
    // answers null for a missing interface, whereas the exception from a failing Use would leave
    // the thread's function and end the process.
    std::thread([&] { seen = GAME::Installed<PROBE>(); }).join();
    EXPECT_EQ(seen, &probe);
    GAME::Remove<PROBE>();
    // A second new thread asks after the removal, so seen must change from the probe's address to
    // null.
    std::thread([&] { seen = GAME::Installed<PROBE>(); }).join();
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
