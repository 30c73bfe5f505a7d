// The setup suites run inside one started engine: the subscribers, the page
// registry and the sound lists live from their start-up levels on. The input
// devices see only virtual controllers, never the machine's own.

#include <gtest/gtest.h>

#include "core/wakeup.h"
#include "platform/input_devices.h"

namespace {

class SETUP_ENGINE_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override {
        platform::UseOnlyVirtualJoysticks(true);
        CORE::Startup();
    }
    void TearDown() override { CORE::Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SETUP_ENGINE_ENVIRONMENT);

}  // namespace
