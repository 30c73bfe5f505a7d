/*
 * Checks the plug-in scan on temporary folders, and then a whole start and stop of the engine
 * core. Loaders, hooks and event receivers append to the global journal, so one comparison shows
 * both what ran and in which order. The whole run changes the environment, the current directory
 * and the wake-up levels of its process, so it takes place in a death test's child process and
 * reports through its exit code and stderr.
 */
#include "core/runtime/engine_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/command_line.h"
#include "core/runtime/events.h"
#include "core/runtime/plugins.h"
#include "core/runtime/settings.h"
#include "core/runtime/system_info.h"
#include "core/runtime/wakeup.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> journal;
int earlyHookCalls = 0;

std::vector<std::string> Names(const CORE::ARRAY<CORE::STRING>& strings) {
    std::vector<std::string> names;
    for (const CORE::STRING& s : strings) names.push_back(s.c_str());
    return names;
}

// Loads nothing; notes each path it is asked to load.
class RECORDING_LOADER : public CORE::PLUGIN_LOADER {
public:
    RECORDING_LOADER(const char* pattern, RECORDING_LOADER* next = nullptr)
        : pattern_(pattern), next_(next) {}
    CORE::STRING GetFilePattern() override { return pattern_; }
    // Handing over next_ also sets it to null, so only the first module adds the second loader.
    // The new GCPTR takes over the raw pointer.
    void LoadModule(const CORE::STRING& path) override {
        journal.push_back(fs::path(path.c_str()).filename().string());
        // The first module brings a loader of its own.
        if (next_)
            CORE::GetPluginLoaders()->Add(GCPTR<CORE::PLUGIN_LOADER>(std::exchange(next_, nullptr)));
    }

private:
    CORE::STRING pattern_;
    RECORDING_LOADER* next_;
};

class PluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CORE::WakeUpEarlyLevels();
        journal.clear();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/plugins_test.XXXXXX";
        root_ = mkdtemp(name);
    }
    void TearDown() override { fs::remove_all(root_); }

    CORE::STRING MakeFolder(const char* name, std::initializer_list<const char*> files) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder / "folder.oxp");  // folders never match
        for (const char* file : files) std::ofstream(folder / file) << "x";
        return (folder.string() + "/").c_str();
    }

    fs::path root_;
};

TEST_F(PluginsTest, ScanLoadsEachModuleOnceSkipsSwitchedOffOnesAndRunsNewLoadersNext) {
    const CORE::STRING first = MakeFolder("a", {"alpha.oxp", "Beta.OXP", "skipped.oxp", "notes.txt"});
    const CORE::STRING second = MakeFolder("b", {"ALPHA.oxp", "gamma.oxp"});
    CORE::SetSetting("xskipped", "");  // like the switch -xskipped

    CORE::ARRAY<CORE::STRING>& folders = CORE::GetPluginFolders();
    // A copy, since folders refers to the global list itself; the copy restores it after the scan.
    const CORE::ARRAY<CORE::STRING> saved = folders;
    folders = CORE::ARRAY<CORE::STRING>{first, second};
    CORE::GetPluginLoaders()->Add(
        GCPTR<CORE::PLUGIN_LOADER>(new RECORDING_LOADER("*.oxp", new RECORDING_LOADER("*.txt"))));
    earlyHookCalls = 0;
    *CORE::EarlyPluginHook() = [] { ++earlyHookCalls; };

    CORE::LoadPlugins();
    *CORE::EarlyPluginHook() = nullptr;
    folders = saved;

    // The ALPHA.oxp of the second folder is missing because alpha.oxp was already loaded from the
    // first: names are compared without case and the earlier folder wins. The text file comes
    // last, as its loader was added only during the scan.
    EXPECT_EQ(journal, (std::vector<std::string>{"Beta.OXP", "alpha.oxp", "gamma.oxp", "notes.txt"}));
    EXPECT_EQ(earlyHookCalls, 1);
    // The scan uses the loaders up, so another scan would need them added again.
    EXPECT_EQ(CORE::GetPluginLoaders()->Count(), 0);
}

TEST_F(PluginsTest, WithoutLoadersOnlyTheEarlyHookRuns) {
    earlyHookCalls = 0;
    *CORE::EarlyPluginHook() = [] { ++earlyHookCalls; };
    CORE::LoadPlugins();
    *CORE::EarlyPluginHook() = nullptr;
    EXPECT_EQ(earlyHookCalls, 1);
    EXPECT_TRUE(journal.empty());
}

// Keeps only the pointer, so the text must outlive the receiver; the literals used below do.
template <class E>
struct DYING_NOTE : subscriber2<E> {
    explicit DYING_NOTE(const char* text) : text_(text) {}
    void OnEvent(E*) override { journal.push_back(text_); }
    const char* text_;
};

// The whole start and stop of the engine core, in a process of its own.
void StartAndStop() {
    // Failures are collected and printed at the end, so that one run reports all of them and the
    // exit code sums them up.
    std::vector<std::string> failures;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
            failures.push_back(what);
    };
    // The expected plug-in folders below do not contain this entry, which shows that the list is
    // not filled from PATH.
    setenv("PATH", "/path/entry", 1);
    // Three forms of entry: without a closing slash, with one, and empty. The result is /opt/a/
    // and /opt/b/; the empty one is dropped.
    const char* argv[] = {"core_tests", "-devpath=/opt/a;/opt/b/;"};
    CORE::SetCommandLine(2, argv);
    *CORE::EarlyPluginHook() = [] { ++earlyHookCalls; };
    *CORE::FinalShutdownHook() = [] { journal.push_back("final"); };
    *CORE::MixerStartupHook() = [] { journal.push_back("mixer"); };

    CORE::MountGameData();
    const std::string program = CORE::GetExecutablePath();
    // The + 1 keeps the slash, matching the form of the folder names compared below.
    const std::string programFolder = program.substr(0, program.rfind('/') + 1);
    check(fs::current_path().string() + "/" == programFolder, "current directory");
    check(CORE::GetPackedFilePath() == "Data.o6", "packed-file path");
    check(journal == std::vector<std::string>{"mixer"}, "mixer hook");

    CORE::StartEngineModule();
    check(Names(CORE::GetPluginFolders()) ==
              std::vector<std::string>{"./", programFolder, "/opt/a/", "/opt/b/"},
          "plug-in folders");
    check(earlyHookCalls == 1, "early hook");
    check(WAKEUP_BASE::GetBaseline() == 0, "baseline");
    check(WAKEUP_BASE::GetCurrentLevel() >= 666, "top level reached");

    journal.clear();
    {
        // Constructed before prepare but expected after it in the journal: the order comes from
        // the shut-down steps, not from the order of subscription.
        DYING_NOTE<GLOBAL_GOING_TO_BE_DEAD_EVENT> going("going");
        DYING_NOTE<GLOBAL_PREPARE_TO_BE_DEAD_EVENT> prepare("prepare");
        CORE::StopEngineModule();
        // A second stop must do nothing; otherwise the journal would hold entries twice.
        CORE::StopEngineModule();
    }
    check(journal == std::vector<std::string>{"prepare", "going", "final"}, "shut-down order");
    check(CORE::WAKEUP_REGISTRY::Program().GetAwakeCount() == 0, "everything asleep");

    for (const std::string& failure : failures) std::fprintf(stderr, "failed: %s\n", failure.c_str());
    if (failures.empty())
        std::fprintf(stderr, "start and stop: ok\n");
    std::fflush(stderr);
    // Ends the process without static destructors or exit handlers, so nothing that runs after the
    // checks can alter the exit code.
    std::_Exit(failures.empty() ? 0 : 1);
}

TEST(EngineModuleDeathTest, StartsAndStopsTheWholeCore) {
    // A fresh process: the program's holders all asleep at the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only if the exit code and the text on stderr both match. StartAndStop must end the
    // process itself, since a return would count as a failure.
    EXPECT_EXIT(StartAndStop(), ::testing::ExitedWithCode(0), "start and stop: ok");
}

}  // namespace
