// The setup suites run inside one started engine: the subscribers, the page
// registry and the sound lists live from their start-up levels on. The input
// devices see only virtual controllers, never the machine's own.

#include "core/tests/engine_test_environment.h"
#include "platform/input_devices.h"

[[maybe_unused]] static ::testing::Environment* const environment =
    ENGINE_TEST::AddEngineEnvironment([] { platform::UseOnlyVirtualJoysticks(true); });
