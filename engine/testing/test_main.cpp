// The main of every test program: the suites run with the configuration
// folder pointed at a fresh temporary folder, removed when they end. The
// setting is not restored, so nothing running after main reaches the user's
// configuration either. A death test's child program (started again by a
// "threadsafe" death test) keeps the folder of its parent.

#include <gtest/gtest.h>

#include <optional>

#include "testing/config_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<TESTING::SCRATCH_FOLDER> config;
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
        config.emplace("oxlin-config");
        TESTING::PointConfigFolderAt(config->Path());
    }
    return RUN_ALL_TESTS();
}
