// The whole suite runs inside one started engine: the start-up levels build
// the file system (root, "!NULL", "!MEM") as the program does.

#include <gtest/gtest.h>

#include "core/wakeup.h"

namespace {

class ENGINE_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override { CORE::Startup(); }
    void TearDown() override { CORE::Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ENGINE_ENVIRONMENT);

}  // namespace
