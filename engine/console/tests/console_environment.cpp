// The console suites run inside one started engine: the binding list and the
// line queue live from start-up level 0.

#include <gtest/gtest.h>

#include "core/wakeup.h"

namespace {

class CONSOLE_ENGINE_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override { CORE::Startup(); }
    void TearDown() override { CORE::Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CONSOLE_ENGINE_ENVIRONMENT);

}  // namespace
