#pragma once

// A test program whose suites need the engine runs them all inside one
// started engine: the start-up levels build the registries, the file system
// and every module's holders as the program does, and shut them down after
// the last test. The machine's own input devices stay hidden (only SDL's
// virtual controllers are seen). `oxlin_module_tests(<module> STARTED_ENGINE)`
// adds it to a module's test program.

#include <gtest/gtest.h>

namespace TESTING {

class STARTED_ENGINE_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace TESTING
