// The input suites run inside one started engine (the force-feedback event
// subscribers wake at level 0) and see only SDL's virtual controllers, never
// the machine's own devices.

#include <gtest/gtest.h>

#include "core/wakeup.h"
#include "platform/input_devices.h"

namespace {

class INPUT_ENGINE_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override {
        platform::UseOnlyVirtualJoysticks(true);
        CORE::Startup();
    }
    void TearDown() override { CORE::Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new INPUT_ENGINE_ENVIRONMENT);

}  // namespace
