// The suite runs inside one started engine: the start-up levels build the
// codec registries, the file system with "!MEM" and the codec factories.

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
