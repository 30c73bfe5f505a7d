// The whole suite runs inside one started engine: the start-up levels build
// the file system, the controller type list and the record factories as the
// program does, and shut them down after the last test.

#include <gtest/gtest.h>

#include "core/runtime/wakeup.h"

namespace {

class STARTED_ENGINE : public ::testing::Environment {
public:
    void SetUp() override { CORE::Startup(); }
    void TearDown() override { CORE::Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new STARTED_ENGINE());

}  // namespace
