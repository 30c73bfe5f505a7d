// The main of every test program: the suites run with the configuration
// folder pointed at a fresh temporary folder, removed when the program
// exits (also through exit() inside a test). The setting is not restored, so
// nothing running at exit reaches the user's configuration either. A death
// test's child program (started again by a "threadsafe" death test) keeps
// the folder of its parent, and a forked child never removes it.
// With --oxlin_case_results=<folder> (CTest's batches) the program also
// writes each case's verdict there (testing/case_results.h).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/case_results.h"
#include "testing/config_folder.h"

namespace {

std::string g_configFolder;
pid_t g_owner = 0;

void RemoveConfigFolder() {
    std::error_code ignored;
    if (::getpid() == g_owner)
        std::filesystem::remove_all(g_configFolder, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string caseResults = TESTING::TakeCaseResultsFlag(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
        if (!caseResults.empty() && !TESTING::WriteCaseResultsTo(caseResults))
            return 1;
        // A whole-program run (the shuffled pass) leaves out the cases that
        // need a process of their own; CTest runs each of them alone.
        if (caseResults.empty() && std::getenv("OXLIN_LEAVE_FRESH_OUT") != nullptr)
            TESTING::LeaveFreshProcessCasesOut();
        g_configFolder = TESTING::MakeTemporaryFolder("oxlin-config");
        TESTING::PointConfigFolderAt(g_configFolder);
        g_owner = ::getpid();
        ::atexit(RemoveConfigFolder);
    }
    return RUN_ALL_TESTS();
}
