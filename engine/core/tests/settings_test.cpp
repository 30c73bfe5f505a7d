/*
 * Checks how a named setting is looked up across run-time values, command-line switches, stored
 * subsets and the caller's default, in that order of precedence. The fixture points the store at a
 * scratch folder and swaps the command line, then puts both back, because they belong to the whole
 * process. A test declares its ADD_SUBSETS listener before the MATRICES_FINALIZATOR object, whose
 * construction raises the event that collects the subsets. Run-time values outlive a test, so
 * tests that set them must not share names with tests that expect something else.
 */
#include "core/runtime/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/command_line.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "platform/storage/settings_store.h"

namespace {

using CORE::STRING;
using SUBSET = CORE::SETUP_SETTINGS_SET_EVENT::SETTINGS_SUBSET;

std::string S(const STRING& s) {
    return s.c_str();
}

// The prefix already ends in a backslash, so the name is joined directly: "Low" gives a path
// ending in Settings\Low.
std::string SubsetKey(const char* subset) {
    return std::string(CORE::GetSettingsSubsetKey().c_str()) + subset;
}

// Adds named subsets while the subsets are built.
class ADD_SUBSETS : public subscriber2<CORE::SETUP_SETTINGS_SET_EVENT> {
public:
    // Keeps the name pointers and not the text, so callers pass literals or other strings that
    // outlive the build.
    explicit ADD_SUBSETS(std::vector<std::pair<const char*, int>> subsets) : subsets_(std::move(subsets)) {}
    void OnEvent(CORE::SETUP_SETTINGS_SET_EVENT* event) override {
        // The key stays null here. PriorityOfSources finds it filled in once the build is done.
        for (const auto& [name, priority] : subsets_) event->subsets->Add(SUBSET{name, priority, nullptr});
    }

private:
    std::vector<std::pair<const char*, int>> subsets_;
};

// Each test gets a scratch config folder, a command line of its own and
// freshly built subsets; the levels below the subsets are awake.
class SettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CORE::WakeUpEarlyLevels(); }

    void SetUp() override {
        const char* const* argv = CORE::GetArgv();
        // The arguments are copied into owned strings before SetCommandLine replaces them.
        for (int i = 0; i < CORE::GetArgc(); ++i) savedArguments_.emplace_back(argv[i]);
        const char* old = std::getenv("OXLIN_CONFIG_HOME");
        savedConfig_ = old ? old : "";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a literal.
        char pattern[] = "/tmp/oxlin-settings-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        setenv("OXLIN_CONFIG_HOME", folder_.c_str(), 1);
        CORE::SetCommandLine("prog");
    }
    void TearDown() override {
        // These pointers borrow from savedArguments_, which lives as long as the fixture.
        std::vector<const char*> argv;
        for (const std::string& argument : savedArguments_) argv.push_back(argument.c_str());
        CORE::SetCommandLine(static_cast<int>(argv.size()), argv.data());
        if (savedConfig_.empty())
            unsetenv("OXLIN_CONFIG_HOME");
        else
            setenv("OXLIN_CONFIG_HOME", savedConfig_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;

private:
    std::vector<std::string> savedArguments_;
    std::string savedConfig_;
};

TEST_F(SettingsTest, SwitchForms) {
    // The first word stands for the program name, so "first" is expected to be missing although it
    // looks like a switch. A name runs up to the first '=': -eps=a=b gives "a=b", while -beta5 is
    // a switch called beta5 with empty text. Of two equal names the earlier one counts, so dup is
    // "1".
    CORE::SetCommandLine(
        "-first=1 -alpha=5 -beta5 -GAMMA -deltaX=1 -eps=a=b \"-zeta=two words\" -dup=1 -dup=2");
    CORE::MATRICES_FINALIZATOR subsets;
    const struct {
        const char* name;
        const char* value;  // null: not given, the default comes back
    } cases[] = {
        {"alpha", "5"},        {"beta", nullptr},  {"beta5", ""},      {"gamma", ""},
        {"Gamma", ""},         {"delta", nullptr}, {"deltaX", "1"},    {"eps", "a=b"},
        {"zeta", "two words"}, {"dup", "1"},       {"first", nullptr},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that the check below proves the flag is written both when the switch is
        // found (1) and when it is not (0).
        int found = -1;
        EXPECT_EQ(S(CORE::GetSetting(c.name, "default", &found)), c.value ? c.value : "default") << c.name;
        EXPECT_EQ(found, c.value ? 1 : 0) << c.name;
    }
    int found = 0;
    EXPECT_EQ(CORE::GetIntSetting("alpha", 7, &found), 5);
    EXPECT_EQ(found, 1);
    // A switch without a value reads as true, against a default of 0.
    EXPECT_EQ(CORE::GetBoolSetting("gamma", 0), 1);
    EXPECT_EQ(CORE::GetIntSetting("delta", 7, &found), 7);
    EXPECT_EQ(found, 0);
}

TEST_F(SettingsTest, PriorityOfSources) {
    // Must be alive before the subsets are built, or the event passes without it. The names are
    // added out of order on purpose: the result has to be sorted by falling priority, 10, 0, -5,
    // between the two built-in ends.
    ADD_SUBSETS named({{"Low", -5}, {"High", 10}, {"Mid", 0}});
    CORE::MATRICES_FINALIZATOR subsets;
    std::vector<std::string> order;
    for (const SUBSET& subset : CORE::GetSettingSubsets()) {
        order.push_back(S(subset.name));
        EXPECT_TRUE(subset.key) << subset.name.c_str();
        EXPECT_TRUE(platform::SettingsKeyExists(SubsetKey(subset.name)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Mandatory", "High", "Mid", "Low", "Common"}));
    EXPECT_EQ(CORE::GetSettingSubsets()[0].priority, INT_MAX);
    EXPECT_EQ(CORE::GetSettingSubsets().Last().priority, INT_MIN);

    // p2 is stored in three subsets, and High, the one with the highest priority, must win. P3 is
    // stored in capitals and read as p3, so the store ignores case.
    const struct {
        const char* subset;
        const char* name;
        const char* value;
    } stored[] = {
        {"Common", "p1", "common"}, {"Common", "p2", "common"}, {"Low", "p2", "low"},
        {"High", "p2", "high"},     {"High", "p3", "high"},     {"Mandatory", "P3", "mandatory"},
        {"Low", "p4", "low"},       {"Common", "p5", "common"},
    };
    for (const auto& s : stored)
        ASSERT_TRUE(platform::WriteSettingsValue(SubsetKey(s.subset), s.name, s.value));

    int found = 0;
    EXPECT_EQ(S(CORE::GetSetting("p1", "d", &found)), "common");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(S(CORE::GetSetting("P2", "d")), "high");
    EXPECT_EQ(S(CORE::GetSetting("p3", "d")), "mandatory");
    EXPECT_EQ(S(CORE::GetSetting("p4", "d")), "low");
    EXPECT_EQ(S(CORE::GetSetting("p9", "d", &found)), "d");
    EXPECT_EQ(found, 0);

    // A switch wins over the store, a run-time value over the switch.
    CORE::SetCommandLine("prog -p3=switch -p5=switch");
    EXPECT_EQ(S(CORE::GetSetting("p3", "d")), "switch");
    // p5 is not read before this point, so a value left by an earlier run in the same process
    // cannot upset the test.
    CORE::SetSetting("P5", "runtime");
    EXPECT_EQ(S(CORE::GetSetting("p5", "d", &found)), "runtime");
    EXPECT_EQ(found, 1);
}

TEST_F(SettingsTest, SubsetWithoutKeyIsSkipped) {
    // Common and Mandatory get their keys now, while the store can still be written. Below, they
    // open and Unmade does not.
    ASSERT_TRUE(platform::WriteSettingsValue(SubsetKey("Common"), "q1", "common"));
    ASSERT_TRUE(platform::CreateSettingsKey(SubsetKey("Mandatory")));
    // A folder in the place of the store's temporary file: the existing keys
    // still open, but nothing can be created any more.
    std::filesystem::create_directory(platform::SettingsStorePath() + ".tmp." + std::to_string(::getpid()));
    // The second argument asks for a missing key to be created; when that fails, the constructor
    // throws.
    EXPECT_THROW(WIN32_REGISTRY_KEY_HELPER(SubsetKey("Unmade").c_str(), true), RegistryKeyNotFound);

    ADD_SUBSETS named({{"Unmade", 1}});
    CORE::MATRICES_FINALIZATOR subsets;
    const auto& all = CORE::GetSettingSubsets();
    // Stops the test on a wrong count, since the lines below index up to 2.
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(S(all[1].name), "Unmade");
    EXPECT_TRUE(all[0].key);
    EXPECT_FALSE(all[1].key);
    EXPECT_TRUE(all[2].key);
    // Common comes after Unmade in the order, so this value is found only if the lookup steps over
    // the null key.
    EXPECT_EQ(S(CORE::GetSetting("q1", "d")), "common");
}

TEST_F(SettingsTest, RegistryKeyHelper) {
    try {
        WIN32_REGISTRY_KEY_HELPER key("Software\\Missing", false);
        FAIL() << "a missing key opened";
    } catch (const CORE::IOException& error) {
        EXPECT_STREQ(error.Message(), "Software\\Missing: cant open registry key\n");
    }
    const GCPTR<WIN32_REGISTRY_KEY_HELPER> key = new WIN32_REGISTRY_KEY_HELPER("Software\\Made", true);
    int done = -1;
    // With false as the third argument a missing value yields the default and leaves the store
    // alone; with true the default is also written. The flag is 0 in both cases, because it tells
    // whether the value was there before the call.
    EXPECT_EQ(S(key->QueryString("v", "dflt", false, &done)), "dflt");
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(platform::ReadSettingsValue("Software\\Made", "v").has_value());
    EXPECT_EQ(S(key->QueryString("v", "dflt", true, &done)), "dflt");
    EXPECT_EQ(done, 0);
    EXPECT_EQ(platform::ReadSettingsValue("Software\\Made", "v"), "dflt");
    // The value written above wins over the new default, and "V" finds "v".
    EXPECT_EQ(S(key->QueryString("V", "other", false, &done)), "dflt");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(S(CORE::GetSettingsRootKey()), "Software\\Tiv\\OxlinEngine\\CurrentVersion\\");
    EXPECT_EQ(S(CORE::GetSettingsSubsetKey()), "Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\");
}

TEST_F(SettingsTest, BooleanTexts) {
    CORE::MATRICES_FINALIZATOR subsets;
    const struct {
        const char* text;
        int flag;
    } cases[] = {
        {"", 1},      {"true", 1}, {"ON", 1}, {"Yes", 1}, {"1", 1},   {"-3", 1},   {"12abc", 1}, {"TRUE", 1},
        {"false", 0}, {"off", 0},  {"no", 0}, {"0", 0},   {"abc", 0}, {"yess", 0}, {"FALSE", 0},
    };
    // The default is the opposite of the expected flag, so a pass can only come from the text
    // itself. "12abc" counts as true through its leading number, while "yess" is neither a known
    // word nor a number and gives 0.
    for (const auto& c : cases) {
        CORE::SetSetting("boolean_text", c.text);
        EXPECT_EQ(CORE::GetBoolSetting("boolean_text", !c.flag), c.flag) << '"' << c.text << '"';
    }
    CORE::SetBoolSetting("boolean_text", 0);
    EXPECT_EQ(S(CORE::GetSetting("boolean_text", "")), "FALSE");
    EXPECT_EQ(CORE::GetBoolSetting("boolean_absent", 1), 1);
    EXPECT_EQ(CORE::GetBoolSetting("boolean_absent", 0), 0);
}

TEST_F(SettingsTest, NumericDefaultsKeepTheirValue) {
    CORE::MATRICES_FINALIZATOR subsets;
    EXPECT_EQ(CORE::GetIntSetting("numeric_absent", -42), -42);
    // The default must come back unchanged. A trip through text with six decimals would turn 1e-7
    // into 0, and six significant digits would alter the 3.14159274 below.
    EXPECT_EQ(CORE::GetFloatSetting("numeric_absent", 1e-7f), 1e-7f);
    EXPECT_EQ(CORE::GetFloatSetting("numeric_absent", 3.14159274f), 3.14159274f);
    CORE::SetCommandLine("prog -numeric_float=2.5");
    EXPECT_EQ(CORE::GetFloatSetting("numeric_float", 0.0f), 2.5f);
}

// Records each change event together with the value stored at that moment.
class CHANGE_LOG : public subscriber2<CORE::SETTING_CHANGE_EVENT> {
public:
    // Reads the setting from inside the handler, which shows that the event is sent before the new
    // value is stored: changing 1 to 2 logs "=2 was 1".
    void OnEvent(CORE::SETTING_CHANGE_EVENT* event) override {
        log.push_back(S(event->name) + "=" + S(event->value) + " was " +
                      S(CORE::GetSetting(event->name, "-")));
    }
    std::vector<std::string> log;
};

TEST_F(SettingsTest, RuntimeValuesAndChangeEvents) {
    // Run-time values last as long as the program: fresh names on every run.
    static int run = 0;
    const std::string suffix = std::to_string(run++);
    const std::string a = "runtime_a" + suffix, upperA = "RUNTIME_A" + suffix, b = "runtime_b" + suffix;
    CORE::MATRICES_FINALIZATOR subsets;
    CHANGE_LOG changes;
    CORE::SetSetting(a.c_str(), "1");
    CORE::SetSetting(upperA.c_str(), "2");  // the same setting
    CORE::SetSetting(b.c_str(), "x");
    EXPECT_EQ(changes.log, (std::vector<std::string>{a + "=1 was -", upperA + "=2 was 1", b + "=x was -"}));

    CORE::ARRAY<CORE::ONE_SETTING> all;
    // An entry already in the array shows that CopyRuntimeSettings appends and does not clear.
    all.Add(CORE::ONE_SETTING{"kept", "0"});
    CORE::CopyRuntimeSettings(all);
    std::vector<std::string> pairs;
    for (const CORE::ONE_SETTING& setting : all) pairs.push_back(S(setting.name) + "=" + S(setting.value));
    EXPECT_EQ(pairs.front(), "kept=0");
    // The setting keeps the spelling it was first given, with the later value. Entries are counted
    // instead of comparing the whole list, because values set by other tests may be in it too.
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), a + "=2"), 1);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), b + "=x"), 1);
}

}  // namespace
