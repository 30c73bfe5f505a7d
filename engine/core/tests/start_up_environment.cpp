// Puts the program's start-up holders back to sleep after the last test.
// Tests that need the core's registries call CORE::WakeUpEarlyLevels (or start
// more); a static holder destroyed at exit while awake is a fatal error, so
// the levels are calmed down before the program ends.

#include <gtest/gtest.h>

#include "core/runtime/wakeup.h"

namespace {

class START_UP_ENVIRONMENT : public ::testing::Environment {
public:
    void TearDown() override {
        if (CORE::WAKEUP_REGISTRY::Program().GetAwakeCount() > 0)
            CORE::Shutdown();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new START_UP_ENVIRONMENT());

}  // namespace
